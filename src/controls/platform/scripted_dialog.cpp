#include "platform/scripted_dialog.h"
