#include "core/date.h"
#include "testing/form_test.h"
