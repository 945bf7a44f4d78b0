#pragma once

// The engine suites' helpers moved to tests/support; this keeps the old
// include working for suites written against it.
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestActions.h"
