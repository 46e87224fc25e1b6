// The module's C++ types register themselves from their own headers; this unit gives the
// library a source of its own while the module has only views.
