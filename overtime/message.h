#pragma once
// The authorisation entry's messages are the rules' own: the form shows them through the message
// boxes of the forms runtime.
#include "core/message.h"

namespace overtime {

using core::Message;

}  // namespace overtime
