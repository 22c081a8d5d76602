#include "CommonControls/GridView3D/ZenfoldHelper.h"
