// What the double records and when it plays: one JSON line per call or event in
// <KORVEX_DOUBLURE>/journal.jsonl, and work deferred to the program's own message loop, as the
// web view delivers its completions and events.
#pragma once
#include <windows.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace doublure {

// The folder named by KORVEX_DOUBLURE (a Windows path): journal, scenario, answered bodies.
std::wstring dossier();

void journaliser(const nlohmann::json& ligne);

std::string utf8(const wchar_t* texte);
std::wstring utf16(const std::string& texte);

// Runs `tache` later on the thread that first called the double, from its message loop.
void plus_tard(std::function<void()> tache);
// Tasks queued and not yet run (at exit: work the program never let the double finish).
std::size_t taches_en_attente();

}  // namespace doublure
