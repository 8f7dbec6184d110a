#pragma once
// A library opened while the game runs instead of loaded with the program, for the parts a start
// may never need (the sound device, writing a PNG): a run that does not use them does not pay for
// mapping them and their own libraries before main. The browser build links every library into
// the program, so there a library is always "open" and its calls are the program's own.
#include <string>

class SharedLibrary {
public:
    // Opens the library by the name the game was built against. It stays open until the process
    // ends: sound threads and hooks it started may still be running at exit.
    explicit SharedLibrary(const std::string& name);

    bool IsOpen() const { return m_Failure.empty(); }
    // Why the library or one of its calls could not be had; empty when all went well.
    const std::string& Failure() const { return m_Failure; }

    // Sets a call to the library's function of that name; a missing one leaves it null and is
    // named in Failure().
    template <class Function>
    void Find(Function& call, const char* name) {
        call = reinterpret_cast<Function>(Symbol(name));
    }

private:
    void* Symbol(const char* name);

    void* m_Handle = nullptr;
    std::string m_Name;
    std::string m_Failure;
};

// Fills one call of a table of a library's functions.
#ifdef __EMSCRIPTEN__
#define LIBRARY_CALL(library, table, name) (table).name = &::name;
#else
#define LIBRARY_CALL(library, table, name) (library).Find((table).name, #name);
#endif
