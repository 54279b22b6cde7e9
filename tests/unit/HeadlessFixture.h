// A test that starts like a fresh program on the in-memory display: an empty
// screen at virtual time 0, and no windows, messages or timers left over from
// the test before.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "display/headless/HeadlessDisplay.h"
#include "winapi/MessageQueue.h"

class HeadlessFixture : public ::testing::Test {
protected:
    HeadlessFixture() : HeadlessFixture(std::make_unique<display::HeadlessDisplay>()) {}

    template <typename D>
    explicit HeadlessFixture(std::unique_ptr<D> display) : screen(display.get()) {
        display::setScreen(std::move(display));
        ResetMessageSystem();
    }

    ~HeadlessFixture() override {
        ResetMessageSystem();
        display::setScreen(nullptr);
    }

    display::HeadlessDisplay* screen;
};
