s = 'a\'b' + "c\n" /* c */ + typeof q; // end
setProperty("/b", _x, getProperty(_root.b, _y) + random(5)); o.p += 2; a = i++ === --j ? 1 : 0x1f;