// hkftool's name for the outside-text helpers, which both programs share.
#pragma once

#include "platform/utf8_text.h"
