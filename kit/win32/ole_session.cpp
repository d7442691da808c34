#include "kit/ole_session.h"

#include <ole2.h>

namespace murik::kit {

// A thread already in another apartment mode refuses; then there is nothing to undo.
OleSession::OleSession() : initialised_(SUCCEEDED(OleInitialize(nullptr))) {}

OleSession::~OleSession() {
    if (initialised_) OleUninitialize();
}

}  // namespace murik::kit
