-- Scenic spots, grouped by region; the list shows them in this order.

-- 关中
INSERT INTO 名胜古迹 (名胜地址) VALUES ('雁塔晨钟 — 长安城 (135,88)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('曲江流饮 — 长安城 (212,164)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('未央宫遗址 — 长安城 (58,42)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('钟鼓楼 — 长安城 (176,230)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('重阳宫 — 终南山 (96,130)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('活死人墓 — 终南山 (214,287)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('苍龙岭 — 华山 (120,210)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('长空栈道 — 华山 (305,342)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('思过崖 — 华山 (66,58)');

-- 西北与边关
INSERT INTO 名胜古迹 (名胜地址) VALUES ('莫高窟 — 敦煌 (188,76)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('月牙泉 — 敦煌 (264,233)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('鸣沙山 — 敦煌 (302,140)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('白驼山庄 — 白驼山 (150,120)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('万蛇谷 — 白驼山 (88,266)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('雁门古关楼 — 雁门关 (110,45)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('烽火台 — 雁门关 (230,190)');

-- 中原
INSERT INTO 名胜古迹 (名胜地址) VALUES ('白马寺 — 洛阳城 (320,180)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('龙门石窟 — 洛阳城 (150,360)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('天津桥 — 洛阳城 (200,120)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('少林寺 — 嵩山 (180,95)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('达摩洞 — 嵩山 (260,40)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('峻极峰 — 嵩山 (92,150)');

-- 荆襄
INSERT INTO 名胜古迹 (名胜地址) VALUES ('襄阳古城墙 — 襄阳城 (180,60)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('古隆中 — 襄阳城 (40,310)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('岘山 — 襄阳城 (290,240)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('金顶 — 武当山 (170,30)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('紫霄宫 — 武当山 (145,160)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('南岩宫 — 武当山 (250,205)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('情花坳 — 绝情谷 (130,175)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('断肠崖 — 绝情谷 (260,30)');

-- 江南
INSERT INTO 名胜古迹 (名胜地址) VALUES ('瘦西湖 — 扬州城 (225,140)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('二十四桥 — 扬州城 (160,205)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('大明寺 — 扬州城 (300,70)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('寒山寺 — 苏州城 (60,250)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('虎丘塔 — 苏州城 (140,40)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('拙政园 — 苏州城 (210,160)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('归云庄 — 太湖 (320,110)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('鼋头渚 — 太湖 (180,270)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('凤凰山 — 临安府 (80,200)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('御街 — 临安府 (170,110)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('断桥残雪 — 西湖 (140,60)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('苏堤春晓 — 西湖 (100,180)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('三潭印月 — 西湖 (200,210)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('雷峰夕照 — 西湖 (230,290)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('试剑亭 — 桃花岛 (120,90)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('碧海潮生台 — 桃花岛 (310,260)');

-- 西南
INSERT INTO 名胜古迹 (名胜地址) VALUES ('金顶佛光 — 峨眉山 (240,30)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('清音阁 — 峨眉山 (150,210)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('报国寺 — 峨眉山 (60,340)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('崇圣寺三塔 — 大理城 (120,80)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('天龙寺 — 大理城 (70,150)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('五华楼 — 大理城 (200,190)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('蝴蝶泉 — 苍山洱海 (40,60)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('洱海月 — 苍山洱海 (250,230)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('苍山雪 — 苍山洱海 (160,30)');
