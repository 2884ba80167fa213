#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Engine {

class PreferencesStore;

// The `chestguard prefs` shell command; `args` are the words after "prefs":
//   list                                   one "key<TAB>type<TAB>value" line per key, sorted by key;
//                                          backslash, tab, CR and newline in keys and values are
//                                          written as \\ \t \r \n so every key stays on one line
//   get KEY                                the value as it is, on one line
//   set KEY VALUE [--type int|float|string]
//                                          without --type: int when VALUE is wholly a decimal int,
//                                          else float when it is wholly a finite float, else string
//   delete KEY | delete --all
// set and delete save at once. Exit codes: 0 done; 1 no such key, or the save failed; 2 wrong usage
// or a value that is not of the requested type (the store is left unchanged). Errors are one line
// on `err`.
int RunPrefsCommand(PreferencesStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

// The usage check alone, before any store is opened: −1 when `args` are a well-formed command, else
// the exit status 2 of its usage error (one line on `err`). A usage error thus writes nothing at all,
// not even an empty store.
int CheckPrefsUsage(const std::vector<std::string>& args, std::ostream& err);

} // namespace Engine
