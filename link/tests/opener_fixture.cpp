#include "link/tests/opener_fixture.h"

#include <shellapi.h>

#include "testing/stand_ins/recorded_file.h"

int ShellResult(const char* address)
{
    return static_cast<int>(
        reinterpret_cast<INT_PTR>(::ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW)));
}

void OpenerTest::SetUp()
{
    WindowTest::SetUp();
    if (!RunningUnderWine())
        GTEST_SKIP() << "opens addresses: only under Wine, whose browser launcher the test redirects";
    m_browser.emplace();
    ASSERT_TRUE(m_browser->Ready()) << "could not redirect the browser launcher";
}

void OpenerTest::TearDown()
{
    m_htm.reset();
    m_class.reset();
    m_browser.reset();
    WindowTest::TearDown();
}

void OpenerTest::RegisterPageClass(const std::string& className, const char* command)
{
    m_htm.reset();
    m_class.reset();
    if (command != nullptr)
        m_class.emplace(HKEY_CLASSES_ROOT, className + "\\shell\\open\\command", nullptr, command);
    else
        m_class.emplace(HKEY_CLASSES_ROOT, className, nullptr, "A page class without an open command");
    ASSERT_TRUE(m_class->Applied()) << "could not register " << className;
    PointHtmAt(className);
}

void OpenerTest::PointHtmAt(const std::string& className)
{
    m_htm.reset();
    m_htm.emplace(HKEY_CLASSES_ROOT, ".htm", nullptr, className);
    ASSERT_TRUE(m_htm->Applied()) << "could not point \".htm\" at " << className;
}
