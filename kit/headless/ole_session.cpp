#include "kit/ole_session.h"

namespace murik::kit {

// Headless windows take no drops, so there is nothing to initialise.
OleSession::OleSession() = default;

OleSession::~OleSession() = default;

}  // namespace murik::kit
