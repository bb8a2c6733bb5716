#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 (or --host), with the types a page
of WebAssembly needs and no caching by the browser (the service worker keeps
its own copy)."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
        '.webmanifest': 'application/manifest+json', '.css': 'text/css', '.html': 'text/html',
    }

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('folder')
    ap.add_argument('--port', type=int, default=8080)
    ap.add_argument('--host', default='127.0.0.1')
    ap.add_argument('--verbose', action='store_true')
    a = ap.parse_args()
    server = http.server.ThreadingHTTPServer((a.host, a.port), functools.partial(Handler, directory=a.folder))
    server.verbose = a.verbose
    print(f'Serving the game at http://{a.host}:{server.server_address[1]}/ (Ctrl+C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
