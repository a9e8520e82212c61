function f(a, b) { var t = 0; for (var i = 0; i < a; i++) { if (i % 2) continue; t += b[i]; } return t; }
try { trace(f(3, [1, 2, 3])); } catch (e) { throw e; } finally { x = {a: "\u00e9", b: null}; }
for (k in x) delete x[k]; do { n--; } while (n > 0 && !done);
