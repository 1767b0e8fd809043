#!/usr/bin/env python3
"""Serves the page's own files from a web build directory, on this machine only; anything else
in the directory (the build's cache, its objects, its libraries) answers 404.
usage: serve_page.py DIR PORT   (PORT 0 takes a free one; the first line printed names it)"""
import functools
import http.server
import json
import os
import re
import sys
import urllib.parse


def page_files(directory):
    """The files the page's worker keeps for offline use, the worker itself, and "/"."""
    with open(os.path.join(directory, "sw.js"), encoding="utf-8") as worker:
        listed = re.search(r"^const FILES = (\[.*\]);$", worker.read(), re.MULTILINE)
    if not listed:
        sys.exit(f"serve_page: {directory}/sw.js has no list of the page's files")
    return set(json.loads(listed.group(1).replace("'", '"'))) | {"sw.js"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    files = frozenset()

    def send_head(self):
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/") or "index.html"
        if name not in self.files:
            self.send_error(404)
            return None
        return super().send_head()


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        sys.exit("usage: serve_page.py DIR PORT")
    directory, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(type("Handler", (PageHandler,), {"files": frozenset(page_files(directory))}),
                                directory=directory)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"serving on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


main()
