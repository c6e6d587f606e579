#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 at a free port and prints its address first.

    serve.py FOLDER [--quiet]

--quiet leaves out the line per request. WebAssembly and the web app
manifest go out with their own types, which browsers check.
"""
import functools
import http.server
import socketserver
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:] not in ([], ["--quiet"]):
        sys.exit("usage: serve.py FOLDER [--quiet]")
    Handler.quiet = sys.argv[2:] == ["--quiet"]
    handler = functools.partial(Handler, directory=sys.argv[1])
    with socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler) as server:
        server.daemon_threads = True
        print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
