// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, as argv[0] would be, so each case lists only the options; args is
// taken by value, so the caller's list is not changed.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "ploks");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

using Action = CommandLine::Action;

TEST(CommandLine, EachOptionAndEachMistake) {
  // One row per command line: fullScreen is -1 when neither --fullscreen nor --windowed is given,
  // and renderer is empty when no renderer is named.
  const struct {
    std::vector<const char*> args;
    Action action;
    int fullScreen;
    std::string renderer;
    std::string errorHolds;  // a piece of the error line
  } cases[] = {
      {{}, Action::Run, -1, "", ""},
      {{"--help"}, Action::Help, -1, "", ""},
      {{"-h"}, Action::Help, -1, "", ""},
      {{"--version"}, Action::Version, -1, "", ""},
      {{"--fullscreen"}, Action::Run, 1, "", ""},
      {{"--windowed"}, Action::Run, 0, "", ""},
      {{"--fullscreen", "--windowed"}, Action::Run, 0, "", ""},  // the last one counts
      {{"--renderer=software"}, Action::Run, -1, "software", ""},
      {{"--renderer=gl", "--fullscreen"}, Action::Run, 1, "gl", ""},
      {{"--renderer", "gl"}, Action::Run, -1, "gl", ""},
      {{"--windowed", "--help"}, Action::Help, 0, "", ""},
      {{"--renderer"}, Action::Error, -1, "", "needs a value: software or gl"},
      {{"--renderer", "--windowed"}, Action::Error, -1, "", "needs a value"},
      {{"--renderer="}, Action::Error, -1, "", "not ''"},
      {{"--renderer=vulkan"}, Action::Error, -1, "", "not 'vulkan'"},
      {{"--full"}, Action::Error, -1, "", "unknown option '--full'"},
      {{"-x"}, Action::Error, -1, "", "unknown option '-x'"},
      {{"level3"}, Action::Error, -1, "", "unexpected argument 'level3'"},
      {{"--help=1"}, Action::Error, -1, "", "unknown option"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    // The joined arguments name the failing row in any failure; the row with no arguments shows as
    // an empty trace.
    SCOPED_TRACE(shown);
    const CommandLine line = parse(c.args);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Error) {
      // An error row checks only its piece of text, the "ploks: " prefix and that the message is a
      // single line.
      EXPECT_NE(line.error.find(c.errorHolds), std::string::npos) << line.error;
      // rfind with position 0 can only match at the start, so this is a prefix test.
      EXPECT_EQ(line.error.rfind("ploks: ", 0), 0u) << line.error;
      EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line: " << line.error;
      continue;
    }
    // Help and Version rows stop here, so their fullScreen and renderer columns are never
    // compared; the 0 in the "--windowed --help" row is not checked.
    if (c.action != Action::Run) continue;
    EXPECT_EQ(line.fullScreen, c.fullScreen);
    EXPECT_EQ(line.renderer, c.renderer);
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionTheCommit) {
  const std::string help = commandLineHelp();
  for (const char* option : {"--fullscreen", "--windowed", "--renderer=software", "--renderer=gl",
                             "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  const std::string version = versionText();
  // The version text must begin "ploks 0." and name a commit.
  EXPECT_EQ(version.rfind("ploks 0.", 0), 0u) << version;
  EXPECT_NE(version.find("(commit "), std::string::npos) << version;
}

}  // namespace
