// Runs the converter's pieces in-process on the fake host services.
#pragma once

#include "common/tests/fixture.h"
#include "converter/settings.h"

class ConverterTest : public FakeHostTest {
protected:
    void SetUp() override {
        FakeHostTest::SetUp();
        converter = ConverterSettings{};
        dos::std_out().flush();
        dos::std_err().flush();
        fake.clear_output();
    }
    std::string err() {
        dos::std_err().flush();
        return fake.stderr_text();
    }
};
