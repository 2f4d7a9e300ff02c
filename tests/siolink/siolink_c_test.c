/* Siolink called from C, as an outside program links it: a port over a
 * pseudo-terminal, bytes both ways, the pushed-back byte and the failure
 * codes. Exits 0 when every check held. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "libs/siolink/siolink.h"
#include "tests/support/c_checks.h"

/* Waits (bounded) until the port counts `count` received bytes. */
static void await_received(int32_t port, int count) {
    for (int i = 0; i < 2000 && SioRxQue(port) < count; ++i) usleep(1000);
}

int main(void) {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        perror("pseudo-terminal");
        return 2;
    }
    setenv("QVKWN_COM1", name, 1);

    CHECK_EQ(SioGetc(0), -3);
    CHECK_EQ(SioReset(9, 1024, 1024), -1);
    CHECK_EQ(SioReset(0, 1024, 1024), 0);
    CHECK_EQ(SioReset(0, 1024, 1024), -103);
    CHECK_EQ(SioBaud(0, 9), 1);
    CHECK_EQ(SioParms(0, 0, 0, 8), 0);
    CHECK_EQ(SioGetc(0), -100);

    CHECK_EQ(SioPuts(0, "\x81" "A\x81" "C", 4), 4);
    char out[8] = {0};
    struct pollfd p = {master, POLLIN, 0};
    if (poll(&p, 1, 2000) == 1) CHECK_EQ(read(master, out, sizeof out), 4);
    CHECK_EQ(memcmp(out, "\x81" "A\x81" "C", 4), 0);

    CHECK_EQ(write(master, "ok", 2), 2);
    await_received(0, 2);
    CHECK_EQ(SioRxQue(0), 2);
    CHECK_EQ(SioUnGetc(0, '>'), 0);
    CHECK_EQ(SioGetc(0), '>');
    char in[4] = {0};
    CHECK_EQ(SioGets(0, in, 4), 2);
    CHECK_EQ(memcmp(in, "ok", 2), 0);

    CHECK_EQ(SioDTR(0, 'S'), 1);
    CHECK_EQ(SioDTR(0, 'R'), 1);
    CHECK_EQ(SioBrkSig(0, 'Q'), -101);
    CHECK_EQ(SioInfo('V'), 32);
    CHECK_EQ(SioDone(0), 1);
    CHECK_EQ(SioDone(0), -3);

    close(master);
    return C_CHECKS_RESULT();
}
