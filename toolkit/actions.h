#pragma once

// Each action of velmar-grille-cli as one function of its checked options, which returns the
// object the command prints with --json (toolkit::compact writes its bytes) and throws
// toolkit::Refused or toolkit::UsageError with the command's own message.

#include "toolkit/check.h"    // check(CheckRequest)
#include "toolkit/convert.h"  // convert(ConvertRequest)
#include "toolkit/crack.h"    // crack(solver::CrackRequest, folder)
#include "toolkit/crib.h"     // crib(CribRequest)
#include "toolkit/decrypt.h"  // decrypt(DecryptRequest)
#include "toolkit/encrypt.h"  // encrypt(EncryptRequest)
#include "toolkit/json.h"     // Json, compact
#include "toolkit/refusal.h"  // Refused, UsageError
