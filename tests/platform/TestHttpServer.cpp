// The web tests' local HTTP server, built into this binary too.
#include "tests/engine/web/TestHttpServer.cpp"
