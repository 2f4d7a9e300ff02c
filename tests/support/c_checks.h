/* Checks for the C test programs: each failed check is reported and counted,
 * and the program exits with C_CHECKS_RESULT(). */
#ifndef QVKWN_TESTS_C_CHECKS_H
#define QVKWN_TESTS_C_CHECKS_H

#include <stdio.h>
#include <string.h>

static int c_check_failures = 0;

#define CHECK_EQ(got, want)                                                                         \
    do {                                                                                            \
        long g_ = (long)(got), w_ = (long)(want);                                                   \
        if (g_ != w_) {                                                                             \
            fprintf(stderr, "%s:%d: %s gave %ld, expected %ld\n", __FILE__, __LINE__, #got, g_, w_); \
            ++c_check_failures;                                                                     \
        }                                                                                           \
    } while (0)

#define CHECK_STR(got, want)                                                                          \
    do {                                                                                              \
        const char* g_ = (got);                                                                       \
        if (strcmp(g_, (want)) != 0) {                                                                \
            fprintf(stderr, "%s:%d: %s is \"%s\", expected \"%s\"\n", __FILE__, __LINE__, #got, g_, want); \
            ++c_check_failures;                                                                       \
        }                                                                                             \
    } while (0)

/* 0 when every check held, else 1 after a count of the failures. */
#define C_CHECKS_RESULT() \
    (c_check_failures ? (fprintf(stderr, "%d check(s) failed\n", c_check_failures), 1) : 0)

#endif
