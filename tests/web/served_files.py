"""The page's server hands out the page's files and nothing else of the build directory."""
# usage: served_files.py SERVE_PAGE WEB_BUILD_DIR
import subprocess
import sys
import urllib.error
import urllib.request

serve_page, build_dir = sys.argv[1:3]
server = subprocess.Popen([sys.executable, serve_page, build_dir, "0"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True)
failures = []
try:
    url = server.stdout.readline().split()[-1]

    def status(path):
        try:
            with urllib.request.urlopen(url + path, timeout=10) as response:
                response.read()
                return response.status
        except urllib.error.HTTPError as e:
            return e.code

    cases = [("", 200), ("index.html", 200), ("index.html?seed=7&speed=2", 200), ("page.js", 200),
             ("novalik.wasm", 200), ("sw.js", 200), ("manifest.webmanifest", 200), ("novalik-512.png", 200),
             ("CMakeCache.txt", 404), ("compile_commands.json", 404), ("libnovalik_core.a", 404),
             ("novalik-core-digest.js", 404), ("CMakeFiles/", 404), ("generated/", 404),
             ("%2e%2e/index.html", 404), ("./index.html", 404), ("index.html/", 404)]
    for path, want in cases:
        got = status(path)
        print(f"/{path}: {got}")
        if got != want:
            failures.append(f"/{path}: HTTP {got}, want {want}")
finally:
    server.terminate()
    server.wait()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
