/* Qblink and Siolink called from C, as an outside program links them: the
 * board simulator (qb710sim, its path the first argument) answers at 38400
 * on a pseudo-terminal; the program finds it by a device scan, exchanges
 * commands, changes the rate of line and board, and checks that every
 * failure comes back as its negative code. Exits 0 when every check held. */
#define _GNU_SOURCE
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "libs/qblink/qblink.h"
#include "tests/support/c_checks.h"

extern char** environ;

static char last_box[256];
static int boxes = 0;
static int windows_shown = 0, windows_closed = 0;

static void on_box(void* context, const char* text) {
    (void)context;
    snprintf(last_box, sizeof last_box, "%s", text);
    ++boxes;
}
static void on_show(void* context) {
    (void)context;
    ++windows_shown;
}
static void on_close(void* context) {
    (void)context;
    ++windows_closed;
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int32_t port = 0;
static unsigned char reply[52];
static int32_t addresses[2];
static char message[100];

/* The status of the next frame that gives one (not 0), or -100 when none
 * comes within two seconds. */
static int32_t next_status(void) {
    const double end = now_ms() + 2000;
    while (now_ms() < end) {
        int32_t r = qbProcessChar(reply, &port, addresses, message);
        if (r == -100) usleep(1000);
        else if (r != 0) return r;
    }
    return -100;
}

/* Takes what still arrives until the line has been quiet for 100 ms. */
static void drain(void) {
    double quiet_since = now_ms();
    while (now_ms() - quiet_since < 100) {
        if (qbProcessChar(reply, &port, addresses, message) == -100) usleep(1000);
        else quiet_since = now_ms();
    }
}

static int32_t send_command(const char* command, unsigned char address) { return qbXmitPacket(command, &address, &port); }

/* Starts the simulator and points port 0 at its pseudo-terminal. */
static pid_t start_simulator(const char* path) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {(char*)path, (char*)"--baud", (char*)"38400", NULL};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, path, &actions, NULL, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    char line[256];
    size_t n = 0;
    char c;
    while (n + 1 < sizeof line && read(out[0], &c, 1) == 1 && c != '\n') line[n++] = c;
    line[n] = 0;
    close(out[0]);
    if (n == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, NULL, 0);
        return -1;
    }
    setenv("QVKWN_COM1", line, 1);
    return pid;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: qblink_c_test path/to/qb710sim\n");
        return 2;
    }
    pid_t simulator = start_simulator(argv[1]);
    if (simulator < 0) {
        fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    QbUiHooks hooks = {0};
    hooks.messageBox = on_box;
    hooks.deviceWindowShow = on_show;
    hooks.deviceWindowClose = on_close;
    qbSetUiHooks(&hooks);

    int32_t version = 0;
    qbVersion(&version);
    CHECK_EQ(version, 110);

    /* No rate change before a scan. */
    CHECK_EQ(send_command("~4", 0), -200);
    CHECK_STR(last_box, "Baud rate cannot be changed.\n\rMust call qbCheckDevices() first.");

    /* The scan finds the board at 38400. */
    int32_t presence[129];
    int32_t count = 0, queue = 2048;
    CHECK_EQ(qbCheckDevices(presence, &port, &count, message, &queue), 7);
    CHECK_EQ(count, 1);
    CHECK_EQ(presence[1], 1);
    CHECK_EQ(presence[0] + presence[2], 0);
    CHECK_EQ(windows_shown, 1);
    CHECK_EQ(windows_closed, 1);

    /* A command and its two replies: the acknowledgement and the data. */
    CHECK_EQ(send_command("?", 1), 0);
    CHECK_EQ(next_status(), 3);
    CHECK_EQ(next_status(), 6);
    CHECK_STR((const char*)reply, "?QB710 Simulator 1.00");
    CHECK_EQ(addresses[0], 1);

    /* Every device to 115200; the line follows at the acknowledgement. */
    CHECK_EQ(send_command("~4", 1), 0);
    CHECK_EQ(next_status(), 3);
    drain();
    CHECK_EQ(send_command("E", 1), 0);
    CHECK_EQ(next_status(), 3);
    CHECK_EQ(next_status(), 6);
    CHECK_STR((const char*)reply, "E0,0,0,0,0");

    /* Failures. */
    int32_t missing = 9, baud = 9, refused = -1;
    CHECK_EQ(qbInitComm(&missing, &baud, &queue), -1);
    CHECK_EQ(qbInitComm(&port, &baud, &queue), -103);
    CHECK_EQ(qbSetBaud(&port, &refused), -103);
    char too_long[48];
    memset(too_long, 'A', 47);
    too_long[47] = 0;
    CHECK_EQ(send_command(too_long, 1), -101);
    CHECK_EQ(send_command("~7", 1), -101);
    CHECK_EQ(send_command("E\x80", 1), -101);
    CHECK_EQ(qbXmitPacket(NULL, NULL, &port), -100);
    CHECK_EQ(qbProcessChar(reply, &port, addresses, message), -100);
    CHECK_EQ(qbCloseComm(&port), 1);
    boxes = 0;
    CHECK_EQ(qbCloseComm(&port), -3);
    CHECK_EQ(qbProcessChar(reply, &port, addresses, message), -3);
    CHECK_EQ(boxes, 2);

    qbSetUiHooks(NULL);
    kill(simulator, SIGTERM);
    waitpid(simulator, NULL, 0);
    return C_CHECKS_RESULT();
}
