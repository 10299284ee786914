-- Level bounds of the current game version.
INSERT INTO 后台系统 (ID, DJ, JN, SHJN) VALUES (1, 70, 69, 100);
