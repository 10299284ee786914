-- Scenic spots, grouped by region; the list shows them in this order.
-- Each is a place of data/canon/canon.sql at its canon position.

-- 关中
INSERT INTO 名胜古迹 (名胜地址) VALUES ('杏花村口 — 杏花村 (42,37)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('老槐树 — 杏花村 (20,70)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('雁塔晨钟 — 长安城 (68,44)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('曲江流饮 — 长安城 (106,82)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('未央宫遗址 — 长安城 (29,21)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('钟鼓楼 — 长安城 (88,115)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('重阳宫 — 终南山 (72,40)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('活死人墓 — 终南山 (30,120)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('苍龙岭 — 华山 (60,105)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('长空栈道 — 华山 (152,171)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('思过崖 — 华山 (30,40)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('华山之巅 — 华山 (80,20)');

-- 西北与边关
INSERT INTO 名胜古迹 (名胜地址) VALUES ('莫高窟 — 敦煌 (20,30)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('月牙泉 — 敦煌 (30,60)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('鸣沙山 — 敦煌 (151,70)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('白驼山庄 — 白驼山 (88,64)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('万蛇谷 — 白驼山 (44,133)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('雁门古关楼 — 雁门关 (55,22)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('烽火台 — 雁门关 (40,8)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('雪山寺大殿 — 雪山寺 (60,45)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('寺后冰洞 — 雪山寺 (90,15)');

-- 中原
INSERT INTO 名胜古迹 (名胜地址) VALUES ('白马寺 — 洛阳城 (160,90)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('龙门石窟 — 洛阳城 (75,180)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('天津桥 — 洛阳城 (100,60)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('少林寺 — 嵩山 (90,48)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('达摩洞 — 嵩山 (66,30)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('峻极峰 — 嵩山 (46,75)');

-- 荆襄
INSERT INTO 名胜古迹 (名胜地址) VALUES ('襄阳古城墙 — 襄阳城 (90,30)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('古隆中 — 襄阳城 (20,155)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('岘山 — 襄阳城 (145,120)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('武当金顶 — 武当山 (55,25)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('紫霄宫 — 武当山 (72,80)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('南岩宫 — 武当山 (125,102)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('情花坳 — 绝情谷 (65,88)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('断肠崖 — 绝情谷 (10,10)');

-- 江南
INSERT INTO 名胜古迹 (名胜地址) VALUES ('瘦西湖 — 扬州城 (30,60)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('二十四桥 — 扬州城 (80,102)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('大明寺 — 扬州城 (150,35)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('寒山寺 — 苏州城 (30,125)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('虎丘塔 — 苏州城 (70,20)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('拙政园 — 苏州城 (105,80)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('归云庄 — 太湖 (160,55)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('鼋头渚 — 太湖 (90,135)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('凤凰山 — 临安府 (40,100)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('御街 — 临安府 (85,55)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('断桥 — 西湖 (66,48)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('苏堤春晓 — 西湖 (50,90)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('三潭印月 — 西湖 (100,105)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('雷峰夕照 — 西湖 (115,145)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('试剑亭 — 桃花岛 (100,100)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('碧海潮生台 — 桃花岛 (155,130)');

-- 西南
INSERT INTO 名胜古迹 (名胜地址) VALUES ('峨眉金顶 — 峨眉山 (88,12)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('华藏寺 — 峨眉山 (80,20)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('清音阁 — 峨眉山 (75,105)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('报国寺 — 峨眉山 (30,170)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('崇圣寺三塔 — 大理城 (60,40)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('天龙寺 — 大理城 (102,66)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('五华楼 — 大理城 (100,95)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('蝴蝶泉 — 苍山洱海 (20,30)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('洱海月 — 苍山洱海 (125,115)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('苍山雪 — 苍山洱海 (40,15)');
INSERT INTO 名胜古迹 (名胜地址) VALUES ('百花坞 — 百花谷 (48,52)');
