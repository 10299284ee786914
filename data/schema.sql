-- Game database of the toolbox. The build runs data/questions.sql, this
-- file and then every file of data/seed/ in name order to make SJK.db.
-- Rows are read back in stored (rowid) order; no list is sorted.

-- Settings row: ID 1 bounds every level picker.
CREATE TABLE 后台系统 (
    ID   INTEGER PRIMARY KEY,
    DJ   INTEGER,   -- highest character level
    JN   INTEGER,   -- highest meridian (acupoint) level
    SHJN INTEGER    -- highest life-skill level
);

-- Walkthrough collections: titles are matched exactly.
CREATE TABLE 剧情 (
    标题     TEXT,
    剧情内容 TEXT
);
CREATE TABLE 隐藏任务 (
    标题     TEXT,
    活动内容 TEXT
);
CREATE TABLE 任务大全 (
    标题     TEXT,
    活动内容 TEXT
);

-- One row per life-skill level: the cost of training from this level to the next.
CREATE TABLE 生活技能 (
    等级     INTEGER,
    帮派经验 INTEGER,
    帮派金钱 INTEGER,
    需要帮贡 INTEGER,
    NPC经验  INTEGER,
    NPC金钱  INTEGER,
    需要人气 INTEGER
);

CREATE TABLE 无双技能 (
    技能名称 TEXT,
    所需怒气 INTEGER,
    技能描述 TEXT
);

-- One scenic spot per row, "name — map (x,y)" in one text.
CREATE TABLE 名胜古迹 (
    名胜地址 TEXT
);

CREATE TABLE 阵法简介 (
    阵法名称 TEXT,
    阵法介绍 TEXT
);
