#pragma once

#include <windows.h>

#include <wincrypt.h>

// The time at which a timestamp authority countersigned the signature of `signer`: an RFC 3161
// timestamp (the genTime of its token) or an Authenticode countersignature (its signing time).
// False when the signature has no timestamp or it cannot be read. The timestamp's own signature is
// not verified.
bool TimestampOf(const CMSG_SIGNER_INFO& signer, FILETIME& time);
