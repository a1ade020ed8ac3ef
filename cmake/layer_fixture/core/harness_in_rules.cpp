#include "testing/form_test.h"
