#pragma once
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace Norq::Testing {

// A test that runs on an engine of its own: the store, the random stream, the log's sink and every
// class-wide counter start fresh for each test and go with it.
class EngineTest : public ::testing::Test {
protected:
    Engine engine;
};

}  // namespace Norq::Testing
