#pragma once
// A table of a library's calls, filled when first asked for and kept for the rest of the run.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/SharedLibrary.h"

template <class Calls>
class LibraryCalls {
public:
    using Fill = void (*)(SharedLibrary&, Calls&);
    LibraryCalls(std::string libraryName, Fill fill) : m_Name(std::move(libraryName)), m_Fill(fill) {}

    // Null when the library or one of its calls is missing, Failure() saying why.
    const Calls* Get() {
        std::lock_guard guard(m_Lock);
        if (m_Tried) return m_Calls;
        m_Tried = true;
        SharedLibrary library(m_Name);
        auto calls = std::make_unique<Calls>();
        m_Fill(library, *calls);
        m_Failure = library.Failure();
        if (!library.IsOpen()) return nullptr;
        m_Calls = calls.get();
        m_Kept.push_back(std::move(calls));
        return m_Calls;
    }

    std::string Failure() {
        std::lock_guard guard(m_Lock);
        return m_Failure;
    }

    // Asks for another library from now on. Tables already handed out stay valid.
    void LookFor(std::string libraryName) {
        std::lock_guard guard(m_Lock);
        m_Name = std::move(libraryName);
        m_Tried = false;
        m_Calls = nullptr;
        m_Failure.clear();
    }

private:
    std::mutex m_Lock;
    std::string m_Name;
    Fill m_Fill;
    bool m_Tried = false;
    const Calls* m_Calls = nullptr;
    std::vector<std::unique_ptr<Calls>> m_Kept;
    std::string m_Failure;
};
