/*
 * Keeps every serial call behind one replaceable table, which starts out as Siolink's own
 * functions.
 */
#include "libs/qblink/sio_imports.h"

#include "libs/siolink/siolink.h"

namespace qblink {

namespace {
// Filled by position: Done, Getc, RxClear and RxQue share one signature, so two swapped entries
// would still compile.
const SioImports kSiolink = {SioReset, SioDone, SioBaud, SioParms, SioPuts, SioGetc, SioUnGetc, SioRxClear, SioRxQue};
const SioImports* g_imports = &kSiolink;
}  // namespace

const SioImports& Sio() { return *g_imports; }
void SetSioImports(const SioImports* imports) { g_imports = imports ? imports : &kSiolink; }

}  // namespace qblink
