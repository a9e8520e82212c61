Stage.scaleMode = "noScale";
Stage.align = "TL";
var info = new LoadVars();
info.onLoad = function(ok) {
    if (ok) _root.startPreview(this);
};
function toRgb(packed) {
    return ((packed & 255) << 16) | (packed & 65280) | ((packed >> 16) & 255);
}
function fillRect(clip, colour, w, h) {
    clip.beginFill(colour, 100);
    clip.moveTo(0, 0);
    clip.lineTo(w, 0);
    clip.lineTo(w, h);
    clip.lineTo(0, h);
    clip.lineTo(0, 0);
    clip.endFill();
}
function makeButton(name, depth, x, y, action) {
    var b = _root.bar.createEmptyMovieClip(name, depth);
    b._x = x;
    b._y = y;
    var kinds = ["", "_h", "_p", "_d"];
    for (var i = 0; i < 4; i++) {
        var face = b.createEmptyMovieClip("face" + i, i + 1);
        face.loadMovie("images/" + name + kinds[i] + ".jpg");
        face._visible = (i == 0);
    }
    b.show = function(k) {
        for (var j = 0; j < 4; j++)
            this["face" + j]._visible = (j == k);
    };
    b.onRollOver = function() { this.show(1); };
    b.onRollOut = function() { this.show(0); };
    b.onDragOut = function() { this.show(0); };
    b.onPress = function() { this.show(2); };
    b.onRelease = function() { this.show(1); action(); };
    return b;
}
function startPreview(v) {
    var w = Number(v.w);
    var h = Number(v.h);
    var scale = Number(v.scale);
    var loops = (v.loop == "1");
    var sw = Math.floor(w * scale / 100);
    var sh = Math.floor(h * scale / 100);
    var bw = Math.max(sw, 480);
    var back = _root.createEmptyMovieClip("backdrop", 1);
    fillRect(back, toRgb(Number(v.bgcol)), bw, sh);
    var movie = _root.createEmptyMovieClip("movie", 2);
    movie._xscale = scale;
    movie._yscale = scale;
    // The movie's own _root stays its own timeline once it has loaded.
    var loader = new MovieClipLoader();
    loader.onLoadInit = function(target) { target._lockroot = true; };
    loader.loadClip(v.movie_path, movie);
    var bar = _root.createEmptyMovieClip("bar", 3);
    bar._y = sh;
    var strip = bar.createEmptyMovieClip("strip", 1);
    strip.loadMovie("images/back.jpg");
    strip._xscale = bw * 50;
    var names = ["head", "prev", "play", "stop", "next", "tail"];
    var actions = [
        function() { _root.movie.gotoAndStop(1); },
        function() { _root.movie.prevFrame(); },
        function() { _root.movie.play(); },
        function() { _root.movie.stop(); },
        function() { _root.movie.nextFrame(); },
        function() { _root.movie.gotoAndStop(_root.movie._totalframes); }
    ];
    for (var i = 0; i < 6; i++)
        makeButton(names[i], 10 + i, 6 + i * 34, 7, actions[i]);
    var left = 6 + 6 * 34 + 8;
    var right = bw - 70;
    var track = bar.createEmptyMovieClip("track", 20);
    fillRect(track, 0x505050, right - left, 4);
    track._x = left;
    track._y = 22;
    var thumb = bar.createEmptyMovieClip("thumb", 21);
    thumb.loadMovie("images/cursor.jpg");
    thumb._y = 13;
    bar.createTextField("counter", 22, bw - 64, 14, 60, 20);
    bar.counter.textColor = 0xFFFFFF;
    _root.onEnterFrame = function() {
        var m = _root.movie;
        var total = m._totalframes;
        if (total > 0) {
            if (!loops && m._currentframe >= total)
                m.stop();
            thumb._x = left + (right - left - 10) * (m._currentframe - 1) / Math.max(total - 1, 1);
            bar.counter.text = m._currentframe + " / " + total;
        }
    };
}
info.load("previewinfo.txt");
stop();
