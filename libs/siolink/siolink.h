/* Siolink: nine numbered serial ports for other programs.
 *
 * Port n (0 to 8) is the device named in the environment variable
 * QVKWN_COM{n+1}, else /dev/ttyS{n}. Every argument is a 32-bit value passed
 * by value; a letter is taken from its low byte. Failures are negative:
 *   -1    port number outside 0 to 8
 *   -3    port not open
 *   -100  no received byte waiting (SioGetc); a null buffer (SioPuts, SioGets)
 *   -101  a command letter the function does not take
 *   -103  the system refused (open, settings, read, write)
 * Where a function answers with the system's own result, 1 means the system
 * did it and 0 that it refused; those answers are never negative.
 * The library shows nothing, starts no threads and is used from one thread.
 */
#ifndef QVKWN_SIOLINK_H
#define QVKWN_SIOLINK_H

#include <stdint.h>

#if defined(SIOLINK_BUILD)
#define SIOLINK_API __attribute__((visibility("default")))
#else
#define SIOLINK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the port exclusively at 19200 bits per second, 8 data bits, no
 * parity, one stop bit, no flow control, DTR and RTS raised; reads never
 * wait. 0 opened; -1; -103 (also for a port that is open already). */
SIOLINK_API int32_t SioReset(int32_t port, int32_t rxQueueSize, int32_t txQueueSize);
/* 1 closed; -1; -3. */
SIOLINK_API int32_t SioDone(int32_t port);
/* Baud codes 0 to 9: 110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600,
 * 115200; a larger code is the rate itself. 1 applied, 0 refused; -1; -3. */
SIOLINK_API int32_t SioBaud(int32_t port, uint32_t baudCode);
/* Parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and
 * a half, 2 two; word length in bits. 0; -1; -3; -103 refused. */
SIOLINK_API int32_t SioParms(int32_t port, int32_t parity, int32_t stopBits, int32_t wordLength);
/* 'H' RTS/CTS, 'S' XON/XOFF, 'N' none; another letter re-applies the
 * settings unchanged. 0; -1; -3; -103 refused. */
SIOLINK_API int32_t SioFlow(int32_t port, int32_t letter);

/* 0 written; -1; -3; -103. */
SIOLINK_API int32_t SioPutc(int32_t port, int32_t byte);
/* Bytes written (0 for a count of 0 or less); -1; -3; -100 null buffer; -103. */
SIOLINK_API int32_t SioPuts(int32_t port, const char* buffer, int32_t count);
/* The next byte 0 to 255 (a pushed-back byte first); -100 none; -1; -3; -103. */
SIOLINK_API int32_t SioGetc(int32_t port);
/* Bytes placed in the buffer, not terminated: a pushed-back byte alone, else
 * what has arrived, up to count (0 when nothing waits or count is 0 or
 * less); -1; -3; -100 null buffer; -103. */
SIOLINK_API int32_t SioGets(int32_t port, char* buffer, int32_t count);
/* Pushes one byte back for the next read (a 0 is the same as none). 0; -1; -3. */
SIOLINK_API int32_t SioUnGetc(int32_t port, int32_t byte);
/* Discards the pushed-back byte and every byte received. 0; -1; -3. */
SIOLINK_API int32_t SioRxClear(int32_t port);
/* Discards every byte not yet sent. 0; -1; -3. */
SIOLINK_API int32_t SioTxClear(int32_t port);
/* Bytes waiting in the system's input queue, without a pushed-back byte;
 * -1; -3. */
SIOLINK_API int32_t SioRxQue(int32_t port);
/* Bytes waiting in the system's output queue; -1; -3. */
SIOLINK_API int32_t SioTxQue(int32_t port);

/* Line errors since they were last read (0x1 input queue overflow, 0x2
 * overrun, 0x4 parity, 0x8 framing, 0x10 break) AND mask; -1; -3. SioGetc,
 * SioRxQue and SioTxQue read and so clear them too. */
SIOLINK_API int32_t SioStatus(int32_t port, int32_t mask);
/* 'S' raise, 'C' lower (1 done, 0 refused), 'R' whether SioDTR raised it
 * (1 or 0); other letters -101; -1; -3. */
SIOLINK_API int32_t SioDTR(int32_t port, int32_t letter);
/* As SioDTR for RTS; 'R' gives 2 or 0. */
SIOLINK_API int32_t SioRTS(int32_t port, int32_t letter);
/* The modem input lines: 0x10 CTS, 0x20 DSR, 0x40 ring, 0x80 carrier when on,
 * else 0 (also when the line cannot be asked); -1; -3. */
SIOLINK_API int32_t SioCTS(int32_t port);
SIOLINK_API int32_t SioDSR(int32_t port);
SIOLINK_API int32_t SioRI(int32_t port);
SIOLINK_API int32_t SioDCD(int32_t port);
/* 'A' starts a break, 'C' ends it (1 done, 0 refused), 'D' 0; other letters
 * -101; -1; -3. */
SIOLINK_API int32_t SioBrkSig(int32_t port, int32_t letter);
/* '3' 32, '?' 0, 'I' 1, 'V' 32, any other letter -1. */
SIOLINK_API int32_t SioInfo(int32_t letter);

#ifdef __cplusplus
}
#endif

#endif
