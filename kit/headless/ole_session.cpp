#include "kit/ole_session.h"

namespace murik::kit {

// Headless windows take their drops from the test's script, so there is nothing to initialise.
OleSession::OleSession() = default;

OleSession::~OleSession() = default;

}  // namespace murik::kit
