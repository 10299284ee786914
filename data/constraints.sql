-- Rules every row of the shipped game database keeps. The build loads this
-- after data/canon/ and before data/seed/, so a seed row that breaks one
-- stops the build, which names the statement. They are triggers rather than
-- CHECKs in the tables of schema.sql because the toolbox must still read
-- databases written by other clients without them; and a name or title a
-- window looks up is kept unique by a trigger, not a unique index, because
-- SQLite would list the titles in the order of such an index instead of the
-- stored order the lists show.

-- The life-skill sums take one row per level: a repeated level would count twice.
CREATE UNIQUE INDEX 生活技能_等级 ON 生活技能 (等级);

-- Every text a window shows is present and not blank; a title or name a
-- window looks up appears once.
CREATE TRIGGER 答题库_文字 BEFORE INSERT ON 答题库
WHEN coalesce(trim(NEW.题目), '') = '' OR coalesce(trim(NEW.答案), '') = '' OR coalesce(trim(NEW.分类), '') = ''
    OR EXISTS (SELECT 1 FROM 答题库 WHERE 题目 = NEW.题目)
BEGIN
    SELECT RAISE(ABORT, '答题库：题目、答案和分类不能为空，题目不能重复');
END;
CREATE TRIGGER 剧情_文字 BEFORE INSERT ON 剧情
WHEN coalesce(trim(NEW.标题), '') = '' OR coalesce(trim(NEW.剧情内容), '') = ''
    OR EXISTS (SELECT 1 FROM 剧情 WHERE 标题 = NEW.标题)
BEGIN
    SELECT RAISE(ABORT, '剧情：标题和剧情内容不能为空，标题不能重复');
END;
CREATE TRIGGER 隐藏任务_文字 BEFORE INSERT ON 隐藏任务
WHEN coalesce(trim(NEW.标题), '') = '' OR coalesce(trim(NEW.活动内容), '') = ''
    OR EXISTS (SELECT 1 FROM 隐藏任务 WHERE 标题 = NEW.标题)
BEGIN
    SELECT RAISE(ABORT, '隐藏任务：标题和活动内容不能为空，标题不能重复');
END;
CREATE TRIGGER 任务大全_文字 BEFORE INSERT ON 任务大全
WHEN coalesce(trim(NEW.标题), '') = '' OR coalesce(trim(NEW.活动内容), '') = ''
    OR EXISTS (SELECT 1 FROM 任务大全 WHERE 标题 = NEW.标题)
BEGIN
    SELECT RAISE(ABORT, '任务大全：标题和活动内容不能为空，标题不能重复');
END;
CREATE TRIGGER 阵法简介_文字 BEFORE INSERT ON 阵法简介
WHEN coalesce(trim(NEW.阵法名称), '') = '' OR coalesce(trim(NEW.阵法介绍), '') = ''
    OR EXISTS (SELECT 1 FROM 阵法简介 WHERE 阵法名称 = NEW.阵法名称)
BEGIN
    SELECT RAISE(ABORT, '阵法简介：阵法名称和阵法介绍不能为空，阵法名称不能重复');
END;
CREATE TRIGGER 名胜古迹_文字 BEFORE INSERT ON 名胜古迹
WHEN coalesce(trim(NEW.名胜地址), '') = ''
    OR EXISTS (SELECT 1 FROM 名胜古迹 WHERE 名胜地址 = NEW.名胜地址)
BEGIN
    SELECT RAISE(ABORT, '名胜古迹：名胜地址不能为空，不能重复');
END;
CREATE TRIGGER 生活技能_数值 BEFORE INSERT ON 生活技能
WHEN typeof(NEW.等级) <> 'integer' OR NEW.等级 < 0
    OR NEW.等级 >= (SELECT 数值 FROM 规则 WHERE 名称 = '生活技能最高等级')
    OR typeof(NEW.帮派经验) <> 'integer' OR typeof(NEW.帮派金钱) <> 'integer' OR typeof(NEW.需要帮贡) <> 'integer'
    OR typeof(NEW.NPC经验) <> 'integer' OR typeof(NEW.NPC金钱) <> 'integer' OR typeof(NEW.需要人气) <> 'integer'
BEGIN
    SELECT RAISE(ABORT, '生活技能：等级和各项花费必须是整数，等级在0到最高等级减一之间');
END;

-- Rage lies between 0 and the cap of the canon.
CREATE TRIGGER 无双技能_文字与怒气 BEFORE INSERT ON 无双技能
WHEN coalesce(trim(NEW.技能名称), '') = '' OR coalesce(trim(NEW.技能描述), '') = ''
    OR EXISTS (SELECT 1 FROM 无双技能 WHERE 技能名称 = NEW.技能名称)
    OR typeof(NEW.所需怒气) <> 'integer' OR NEW.所需怒气 < 0
    OR NEW.所需怒气 > (SELECT 数值 FROM 规则 WHERE 名称 = '怒气上限')
BEGIN
    SELECT RAISE(ABORT, '无双技能：技能名称和技能描述不能为空，技能名称不能重复，所需怒气须在0到怒气上限之间');
END;
