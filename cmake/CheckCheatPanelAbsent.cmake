# Run as a test (cmake -DBINARY=... -DEXPECT_PANEL=ON|OFF -P): whether the executable carries the
# developer panel's types and the name of its content. A release build must not; a debug build does,
# which shows the check can see them.
file(STRINGS "${BINARY}" found REGEX "CheatedWeaponButton|CheatedSkillButton|templates/debug/cheat_panel")
list(LENGTH found count)
if(EXPECT_PANEL AND count EQUAL 0)
  message(FATAL_ERROR "${BINARY}: no trace of the developer panel in a build that has it")
elseif(NOT EXPECT_PANEL AND NOT count EQUAL 0)
  message(FATAL_ERROR "${BINARY}: a build without the developer panel carries ${count} traces of it")
endif()
message(STATUS "${BINARY}: ${count} traces of the developer panel (expected: ${EXPECT_PANEL})")
