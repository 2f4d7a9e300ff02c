/* Qblink: the controller boards' serial protocol for other programs, over
 * Siolink's numbered ports.
 *
 * Every argument is passed by address, also plain integers; integers are
 * 32-bit signed. Failures are negative: Siolink's codes (-1 no such port,
 * -3 port not open, -100 nothing waiting, -101 bad command, -103 the system
 * refused) passed on, -200 a baud change before a successful device scan,
 * -1 no device found by the scan. A null pointer argument gives -100.
 *
 * The library shows its messages and the Check Devices window only through
 * the hooks a program installs with qbSetUiHooks; without hooks it shows
 * nothing. It is used from one thread, for one line at a time.
 */
#ifndef QVKWN_QBLINK_H
#define QVKWN_QBLINK_H

#include <stdint.h>

#if defined(QBLINK_BUILD)
#define QBLINK_API __attribute__((visibility("default")))
#else
#define QBLINK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the port: 8 data bits, no parity, one stop bit, at the baud code
 * (Siolink's codes; the devices talk at 5 to 9), received bytes discarded.
 * 1 opened; a negative code (the port is then closed). */
QBLINK_API int32_t qbInitComm(const int32_t* port, const int32_t* baudCode, const int32_t* queueSize);
/* 1 switched; a negative code (-103 the rate was refused). */
QBLINK_API int32_t qbSetBaud(const int32_t* port, const int32_t* baudCode);
/* 1 closed; a negative code. */
QBLINK_API int32_t qbCloseComm(const int32_t* port);

/* Frames the zero-terminated command (at most 46 characters below 0x80) for
 * the device address (0 reaches every device) and sends it once the line
 * has been quiet for about 9 ms. "~n" (n '0' to '4': 9600 to 115200) asks
 * every device to change rate; the port follows when all devices of the last
 * scan have acknowledged. 0 sent; -101 a command that does not fit; -200;
 * -100 the line did not go quiet within about a second; a Siolink code. */
QBLINK_API int32_t qbXmitPacket(const char* command, const unsigned char* address, const int32_t* port);

/* Takes one received byte. reply: at least 52 bytes; addresses: two
 * integers (header and trailer address); message: at least 100 bytes. The
 * same buffers go with every byte of a frame. 0 no frame complete yet (or a
 * stray byte dropped); a status when a frame completes (3 acknowledgement,
 * 6 data text in reply, 23 checksum wrong, 24 frame too long, 28 invalid
 * data, 31 address mismatch, 38, 82, and the devices' statuses 0 to 32);
 * -100 nothing waiting; a Siolink code. */
QBLINK_API int32_t qbProcessChar(unsigned char* reply, const int32_t* port, int32_t* addresses, char* message);

/* Finds the devices on the line at 9600 to 115200: presence, 129 integers,
 * gets 1 for each address that answered; deviceCount the number of answers;
 * message as for qbProcessChar. The baud code (5 to 9) the devices answered
 * at, the port left open at that rate; -1 no device found; another negative
 * code when the line failed. */
QBLINK_API int32_t qbCheckDevices(int32_t* presence, const int32_t* port, int32_t* deviceCount, char* message,
                                  const int32_t* queueSize);

/* Bytes waiting on the port, or its negative code. */
QBLINK_API int32_t qbChkRxDQue(const int32_t* port);
/* Writes 110. */
QBLINK_API void qbVersion(int32_t* version);
/* Any non-zero byte switches the detailed error messages on. */
QBLINK_API void qbDebug(const unsigned char* flag);

/* What a program shows for the library. Every member may be null. */
typedef struct QbUiHooks {
    void* context;
    /* A message with an OK button; returns once it was dismissed. */
    void (*messageBox)(void* context, const char* text);
    /* The Check Devices window: shown at the start of a scan, its count
     * caption set as devices answer, closed at the end. */
    void (*deviceWindowShow)(void* context);
    void (*deviceWindowCount)(void* context, const char* countCaption);
    void (*deviceWindowClose)(void* context);
} QbUiHooks;

/* Copies the hooks; null removes them. */
QBLINK_API void qbSetUiHooks(const QbUiHooks* hooks);

#ifdef __cplusplus
}
#endif

#endif
