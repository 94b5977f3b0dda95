#pragma once

#include "app/SDIMAIN.h"
#include "fakedesktop.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

// A window test with a folder of its own: the settings file stands beside the fake
// executable, and the user's product catalogue lies under it (XDG_DATA_HOME, put back
// afterwards), so that no test reads or writes the user's files or another test's.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        desktop.executableDir = dir.path();
        if (const char* kept = std::getenv("XDG_DATA_HOME"))
            dataHome = kept;
        setenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        if (dataHome)
            setenv("XDG_DATA_HOME", dataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // A window as the program starts it, with its start sequence run.
    std::unique_ptr<TSDIAppForm> Start(const QStringList& arguments = {}) {
        auto form = std::make_unique<TSDIAppForm>(desktop, arguments);
        form->RunCommand([&form] { form->FormShow(); });
        return form;
    }

    QTemporaryDir dir;
    FakeDesktop desktop;

  private:
    std::optional<std::string> dataHome;
};
