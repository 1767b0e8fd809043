// Runs before novalik-replay.js's main. Its real-file-system layer reads every file it opens at
// a position, which Node refuses for a pipe or a device ("Invalid seek"); such files are read
// where they stand instead, as the native runner reads them.
Module['preRun'] = [function () {
  var open = FS.open;
  FS.open = function () {
    var stream = open.apply(this, arguments);
    if (stream.nfd !== undefined) {
      try {
        if (!fs.fstatSync(stream.nfd).isFile()) stream.seekable = false;
      } catch (e) {
        // Unknown: left as it was opened.
      }
    }
    return stream;
  };
}];
