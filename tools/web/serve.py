#!/usr/bin/env python3
"""serve: serves the browser build's folder, each file gzipped when the browser takes it.

Precompressed twins (trio.wasm.gz beside trio.wasm) are sent with Content-Encoding: gzip;
the browser keeps nothing without asking (the page's service worker keeps a build's files
for offline play), so a rebuilt game is what the next visit gets. --request-log FILE adds a
line "METHOD PATH STATUS BYTES" for each answer, what the page test counts a visit's bytes by.
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".html": "text/html; charset=utf-8",
                      ".webmanifest": "application/manifest+json", ".ico": "image/x-icon"}

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (takes_gzip and os.path.isfile(path) and os.path.isfile(gz)):
            return super().send_head()
        f = open(gz, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    request_log = None  # the file answers are logged to, if any

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_header(self, keyword, value):
        if keyword.lower() == "content-length":
            self.sent_length = int(value)
        super().send_header(keyword, value)

    def log_request(self, code="-", size="-"):
        self.sent_code = code

    def handle_one_request(self):
        self.sent_length, self.sent_code = 0, None
        super().handle_one_request()
        if self.request_log is not None and self.sent_code is not None:
            self.request_log.write("%s %s %s %d\n" % (self.command, self.path,
                                                     int(self.sent_code), self.sent_length))

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8720)
    parser.add_argument("--request-log")
    args = parser.parse_args()
    if args.request_log:
        Handler.request_log = open(args.request_log, "a", buffering=1)
    handler = functools.partial(Handler, directory=args.root)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    shown = "127.0.0.1" if args.host in ("0.0.0.0", "") else args.host
    print("web: serving %s at http://%s:%d/" % (args.root, shown, server.server_address[1]),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
