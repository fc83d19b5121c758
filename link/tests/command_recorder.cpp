#include "link/tests/command_recorder.h"

#include "testing/stand_ins/recorded_file.h"
#include "testing/win32/child_program.h"

namespace {

constexpr char kVariable[] = "LINK_RECORD_FILE";

} // namespace

CommandRecorder::CommandRecorder() : m_file(TestProgramDirectory() + "recorded-command.txt")
{
    ::DeleteFileA(m_file.c_str());
    ::SetEnvironmentVariableA(kVariable, m_file.c_str());
}

CommandRecorder::~CommandRecorder()
{
    ::SetEnvironmentVariableA(kVariable, nullptr);
    ::DeleteFileA(m_file.c_str());
}

std::string CommandRecorder::QuotedProgram()
{
    return "\"" + TestProgramDirectory() + "link_command_recorder.exe\"";
}

std::optional<std::string> CommandRecorder::WaitForCommandLine(DWORD timeoutMs) const
{
    return WaitForFile(m_file, timeoutMs);
}
