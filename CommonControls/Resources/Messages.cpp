#include "CommonControls/Resources/Messages.h"
