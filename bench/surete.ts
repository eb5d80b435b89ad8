// Safety features in Debian's Chromium on 127.0.0.1 (real IndexedDB and Web Crypto):
// backup export and restore of 10 000 records beside bare PBKDF2 and AES-GCM on the same bytes
// and beside the bare store operations (one transaction per table, nothing else),
// the file size, the journal verification of 10 000 lines, and a 2 000-record package import.
// Usage: bench/surete [records per module, 2000 by default]
import { readFileSync } from 'node:fs';
import { ouvrirBanc } from '../pilotage/pages/surete/banc';

const PAR_MODULE = Number(process.argv[2] ?? 2000);
const ESSAIS = 3;

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const ms = (v: number) => `${v.toFixed(0)} ms`;

const charge = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const chargeAvant = charge();
const banc = await ouvrirBanc();
const { page } = banc;
try {
  // Typed loosely: the page's own types stay in the page.
  type Surete = Record<string, (...args: never[]) => Promise<unknown>>;
  await page.evaluate((n) => (window as unknown as { surete: Surete }).surete.remplirVolume(n as never), PAR_MODULE);

  const sauvegarde = await page.evaluate(async (essais) => {
    const s = (window as unknown as { surete: Record<string, (...a: unknown[]) => Promise<unknown>> }).surete;
    const phrase = 'banc de mesure';
    const contenu = (await s.contenu()) as Record<string, unknown>;
    const tables = Object.keys(contenu).filter((k) => Array.isArray(contenu[k]));
    const clair = new TextEncoder().encode(JSON.stringify(contenu));
    const sel = crypto.getRandomValues(new Uint8Array(16));
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const db = await new Promise<IDBDatabase>((ok) => {
      const q = indexedDB.open('korvex_com_korvex_siphonix');
      q.onsuccess = () => ok(q.result);
    });
    const fin = (tx: IDBTransaction) =>
      new Promise<void>((ok, ko) => {
        tx.oncomplete = () => ok();
        tx.onerror = () => ko(tx.error);
      });
    // The floor: one transaction per table, getAll, or clear and one put per row (what bulkPut
    // issues), nothing else. The tables end as they were: the same rows are written back.
    const plancherLecture = () =>
      Promise.all(
        tables.map((nom) => {
          const tx = db.transaction(nom, 'readonly');
          tx.objectStore(nom).getAll();
          return fin(tx);
        }),
      );
    const plancherEcriture = () =>
      Promise.all(
        tables.map((nom) => {
          const tx = db.transaction(nom, 'readwrite');
          const st = tx.objectStore(nom);
          st.clear();
          for (const l of contenu[nom] as unknown[]) st.put(l);
          return fin(tx);
        }),
      );
    const resultats = {
      pbkdf2: [] as number[],
      aesChiffrer: [] as number[],
      aesDechiffrer: [] as number[],
      exporter: [] as number[],
      plancherLecture: [] as number[],
      restaurer: [] as number[],
      plancherEcriture: [] as number[],
      restaurerVide: [] as number[],
      plancherEcritureVide: [] as number[],
      restaurerModifiees: [] as number[],
      ouvrir: [] as number[],
      contenu: [] as number[],
      progressions: [] as number[],
    };
    const chrono = async (f: () => Promise<unknown>) => {
      const t = performance.now();
      await f();
      return performance.now() - t;
    };
    const restaurer = async (texte: string) => {
      const r = (await s.restaurer(texte, phrase)) as { ok: boolean };
      if (!r.ok) throw new Error('restauration refusée');
    };
    let taille = 0;
    for (let i = 0; i < essais; i++) {
      let t = performance.now();
      const materiau = await crypto.subtle.importKey('raw', new TextEncoder().encode(phrase), 'PBKDF2', false, [
        'deriveKey',
      ]);
      const cle = await crypto.subtle.deriveKey(
        { name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations: 600000 },
        materiau,
        { name: 'AES-GCM', length: 256 },
        false,
        ['encrypt', 'decrypt'],
      );
      resultats.pbkdf2.push(performance.now() - t);
      t = performance.now();
      const chiffre = await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, cle, clair);
      resultats.aesChiffrer.push(performance.now() - t);
      t = performance.now();
      await crypto.subtle.decrypt({ name: 'AES-GCM', iv }, cle, chiffre);
      resultats.aesDechiffrer.push(performance.now() - t);

      resultats.exporter.push(await chrono(() => s.exporter(phrase)));
      resultats.contenu.push(await chrono(() => s.contenu()));
      resultats.plancherLecture.push(await chrono(plancherLecture));
      const texte = (await s.dernierFichier()) as string;
      taille = texte.length;
      resultats.ouvrir.push(
        await chrono(async () => {
          if (!(await s.ouvrir(texte, phrase))) throw new Error('fichier illisible');
        }),
      );
      // Restored over the very rows it holds, onto emptied tables, and over tables whose every
      // row changed since the backup; beside the floor on full and on empty tables.
      resultats.restaurer.push(await chrono(() => restaurer(texte)));
      resultats.plancherEcriture.push(await chrono(plancherEcriture));
      await s.retoucherTables('vider');
      resultats.restaurerVide.push(await chrono(() => restaurer(texte)));
      await s.retoucherTables('vider');
      resultats.plancherEcritureVide.push(await chrono(plancherEcriture));
      await s.retoucherTables('modifier');
      resultats.restaurerModifiees.push(await chrono(() => restaurer(texte)));
    }
    resultats.progressions = (await s.progressions()) as number[];
    db.close();
    return { ...resultats, octetsClairs: clair.length, taille };
  }, ESSAIS);

  const journal = await page.evaluate(async (essais) => {
    const s = (window as unknown as { surete: Record<string, (...a: unknown[]) => Promise<unknown>> }).surete;
    const lignes = await s.chaineJournal(10_000);
    await s.ecrireJournal(lignes);
    const textes = (lignes as Record<string, string>[]).map((l) =>
      [l.hash_precedent, l.horodatage, l.utilisateur, l.action, l.cible, l.details].join('|'),
    );
    const t0 = performance.now();
    await Promise.all(textes.map((x) => crypto.subtle.digest('SHA-256', new TextEncoder().encode(x))));
    const digestsNus = performance.now() - t0;
    const enMemoire: number[] = [];
    const depuisBase: number[] = [];
    for (let i = 0; i < essais; i++) {
      let t = performance.now();
      await s.verifierLignes(lignes);
      enMemoire.push(performance.now() - t);
      t = performance.now();
      const r = (await s.verifierJournal()) as { total: number };
      depuisBase.push(performance.now() - t);
      if (r.total < 10_000) throw new Error('journal incomplet');
    }
    return { enMemoire, depuisBase, digestsNus };
  }, ESSAIS);

  const paquet = await page.evaluate(async () => {
    const s = (window as unknown as { surete: Record<string, (...a: unknown[]) => Promise<unknown>> }).surete;
    // 2 000 records of this copy, then the other copy's package: 10 conflicts, 990 replaced,
    // 1 000 unchanged, 50 new records and 20 deletions.
    const p = JSON.parse((await s.paquet()) as string) as {
      tables: Record<string, Record<string, unknown>[]>;
      tombstones: unknown[];
    };
    const toutes = Object.entries(p.tables).flatMap(([table, fiches]) =>
      fiches.slice(0, 400).map((f) => ({ table, f })),
    );
    for (const [table, fiches] of Object.entries(p.tables)) p.tables[table] = fiches.slice(0, 400);
    toutes.forEach(({ f }, i) => {
      if (i < 10)
        Object.assign(f, { op_uuid: crypto.randomUUID(), designation: 'Autre copie', nom_client: 'Autre copie' });
      else if (i < 1000) Object.assign(f, { version_enregistrement: 2, op_uuid: crypto.randomUUID() });
    });
    for (let i = 0; i < 50; i++) p.tables.clients_plomberie.push({ ...toutes[1500].f, id: `nouveau-${i}` });
    p.tombstones = toutes
      .slice(1900, 1920)
      .map(({ table, f }) => ({ table, id: f.id, deleted_at: new Date().toISOString(), deleted_by: 'autre' }));
    const texte = JSON.stringify(p, null, 2);
    const t = performance.now();
    const r = (await s.importer(texte)) as { ok: boolean; message: string };
    return { duree: performance.now() - t, message: r.message, taille: texte.length };
  });

  const mo = (octets: number) => `${(octets / 1e6).toFixed(1)} Mo`;
  const pbkdf2 = mediane(sauvegarde.pbkdf2);
  const m = (v: number[]) => ms(mediane(v));
  const horsTours = (v: number[]) => ms(mediane(v) - pbkdf2);
  const lignes: [string, string][] = [
    ['PBKDF2 600 000 tours seul', ms(pbkdf2)],
    [
      'AES-GCM nu : chiffrer / déchiffrer',
      `${ms(mediane(sauvegarde.aesChiffrer))} / ${ms(mediane(sauvegarde.aesDechiffrer))}`,
    ],
    ['plancher lecture (getAll, 1 transaction/table)', m(sauvegarde.plancherLecture)],
    ['export, hors tours', `${horsTours(sauvegarde.exporter)} (objectif 1500 ms)`],
    ['export : lecture des tables seule (sans les tours, donc sans leur bruit)', m(sauvegarde.contenu)],
    ['ouverture du fichier (lecture, déchiffrement), hors tours', horsTours(sauvegarde.ouvrir)],
    ['plancher écriture sur tables pleines', m(sauvegarde.plancherEcriture)],
    ['restauration sur les mêmes fiches, hors tours', `${horsTours(sauvegarde.restaurer)} (objectif 3000 ms)`],
    ['plancher écriture sur tables vides', m(sauvegarde.plancherEcritureVide)],
    ['restauration sur tables vides, hors tours', `${horsTours(sauvegarde.restaurerVide)} (objectif 3000 ms)`],
    [
      'restauration, chaque fiche modifiée, hors tours',
      `${horsTours(sauvegarde.restaurerModifiees)} (objectif 3000 ms)`,
    ],
    ['barre de progression (dernière restauration)', `${sauvegarde.progressions.join(' ')} %`],
    [
      'fichier de sauvegarde',
      `${mo(sauvegarde.taille)} (${(sauvegarde.taille / sauvegarde.octetsClairs).toFixed(1)} × le clair)`,
    ],
    [
      'journal 10 000 lignes, en mémoire',
      `${ms(mediane(journal.enMemoire))} (objectif 300 ms) ; 10 000 empreintes Web Crypto nues ${ms(journal.digestsNus)}`,
    ],
    ['journal 10 000 lignes, lecture comprise', ms(mediane(journal.depuisBase))],
    [`paquet de 2 050 fiches (${mo(paquet.taille)})`, `${ms(paquet.duree)} (objectif 3000 ms) — ${paquet.message}`],
  ];
  console.log(
    `Chromium, ${PAR_MODULE * 5} fiches (${mo(sauvegarde.octetsClairs)} de JSON clair), médianes de ${ESSAIS} essais ; charge avant ${chargeAvant}, après ${charge()}`,
  );
  for (const [nom, valeur] of lignes) console.log(`  ${nom.padEnd(44)} ${valeur}`);
} finally {
  await banc.fermer();
}
