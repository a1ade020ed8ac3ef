#include "desktop/form_window.h"
