#include "shell/forms/form1.h"
