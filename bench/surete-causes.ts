// Why do bare IndexedDB reads and writes of 10 000 backup rows take seconds? Each suspect is
// measured alone in Debian's Chromium on the same rows: the transaction count, put per row,
// the indexes written per row, structured cloning of the row objects, durability, clearing
// first. The load average is printed beside the figures: the machine is shared.
// Usage: bench/surete-causes [records per module, 2000 by default]
import { readFileSync } from 'node:fs';
import { ouvrirBanc } from '../pilotage/pages/surete/banc';

const PAR_MODULE = Number(process.argv[2] ?? 2000);
const ESSAIS = 3;
const charge = () => readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');

const banc = await ouvrirBanc();
const { page } = banc;
try {
  type Surete = Record<string, (...args: unknown[]) => Promise<unknown>>;
  await page.evaluate((n) => (window as unknown as { surete: Surete }).surete.remplirVolume(n), PAR_MODULE);
  const chargeAvant = charge();
  const mesures = await page.evaluate(async (essais) => {
    const s = (window as unknown as { surete: Record<string, (...a: unknown[]) => Promise<unknown>> }).surete;
    const contenu = (await s.contenu()) as Record<string, unknown>;
    const tables = Object.keys(contenu).filter((k) => Array.isArray(contenu[k]));
    const lignes = tables.map((t) => contenu[t] as Record<string, unknown>[]);

    const attendre = (q: IDBRequest | IDBOpenDBRequest) =>
      new Promise<unknown>((ok, ko) => {
        q.onsuccess = () => ok(q.result);
        q.onerror = () => ko(q.error);
      });
    const fin = (tx: IDBTransaction) =>
      new Promise<void>((ok, ko) => {
        tx.oncomplete = () => ok();
        tx.onerror = () => ko(tx.error);
        tx.onabort = () => ko(tx.error);
      });

    // The application's own stores (key path and indexes copied) beside the same stores with no
    // index, and stores holding each row as one JSON string under its id.
    const app = (await attendre(indexedDB.open('korvex_com_korvex_siphonix'))) as IDBDatabase;
    const formes = tables.map((t) => {
      const st = app.transaction(t).objectStore(t);
      return {
        t,
        cle: st.keyPath as string,
        index: [...st.indexNames].map((n) => ({ n, chemin: st.index(n).keyPath as string })),
      };
    });
    app.close();
    await attendre(indexedDB.deleteDatabase('banc-causes'));
    const ouverture = indexedDB.open('banc-causes', 1);
    ouverture.onupgradeneeded = () => {
      const db = ouverture.result;
      for (const f of formes) {
        const ix = db.createObjectStore(`ix_${f.t}`, { keyPath: f.cle });
        for (const i of f.index) ix.createIndex(i.n, i.chemin);
        db.createObjectStore(`nu_${f.t}`, { keyPath: f.cle });
        db.createObjectStore(`txt_${f.t}`);
      }
    };
    const db = (await attendre(ouverture)) as IDBDatabase;
    const noms = (prefixe: string) => tables.map((t) => `${prefixe}_${t}`);
    const vider = async (prefixe: string) => {
      const tx = db.transaction(noms(prefixe), 'readwrite');
      for (const n of noms(prefixe)) tx.objectStore(n).clear();
      await fin(tx);
    };
    const textes = lignes.map((l) => l.map((r) => JSON.stringify(r)));

    type Ecriture = {
      prefixe: string;
      tx: 'une' | 'table' | '500';
      durabilite?: IDBTransactionDurability;
      texte?: boolean;
    };
    const ecrire = async (e: Ecriture) => {
      const lots: { table: number; debut: number; fin: number }[] = [];
      tables.forEach((_, i) => {
        const n = lignes[i].length;
        if (e.tx === '500')
          for (let d = 0; d < n; d += 500) lots.push({ table: i, debut: d, fin: Math.min(n, d + 500) });
        else lots.push({ table: i, debut: 0, fin: n });
      });
      const ecrireLot = (tx: IDBTransaction, l: (typeof lots)[number]) => {
        const st = tx.objectStore(`${e.prefixe}_${tables[l.table]}`);
        for (let k = l.debut; k < l.fin; k++) {
          if (e.texte) st.put(textes[l.table][k], lignes[l.table][k].id as string);
          else st.put(lignes[l.table][k]);
        }
      };
      const options = e.durabilite ? { durability: e.durabilite } : undefined;
      if (e.tx === 'une') {
        const tx = db.transaction(noms(e.prefixe), 'readwrite', options);
        for (const l of lots) ecrireLot(tx, l);
        await fin(tx);
      } else {
        await Promise.all(
          lots.map((l) => {
            const tx = db.transaction(`${e.prefixe}_${tables[l.table]}`, 'readwrite', options);
            ecrireLot(tx, l);
            return fin(tx);
          }),
        );
      }
    };
    const lire = async (prefixe: string, facon: 'une' | 'table' | 'lots' | 'curseur') => {
      if (facon === 'table') {
        await Promise.all(
          noms(prefixe).map((n) => {
            const tx = db.transaction(n);
            tx.objectStore(n).getAll();
            return fin(tx);
          }),
        );
        return;
      }
      const tx = db.transaction(noms(prefixe));
      for (const n of noms(prefixe)) {
        const st = tx.objectStore(n);
        if (facon === 'une') st.getAll();
        else if (facon === 'curseur') {
          const q = st.openCursor();
          q.onsuccess = () => q.result?.continue();
        } else {
          const suite = (apres?: IDBValidKey) => {
            const q = st.getAll(apres === undefined ? undefined : IDBKeyRange.lowerBound(apres, true), 1000);
            q.onsuccess = () => {
              const r = q.result as Record<string, unknown>[];
              if (r.length === 1000) suite(r[999].id as string);
            };
          };
          suite();
        }
      }
      await fin(tx);
    };

    const chrono = async (f: () => Promise<void>, avant?: () => Promise<void>) => {
      const v: number[] = [];
      for (let i = 0; i < essais; i++) {
        if (avant) await avant();
        const t = performance.now();
        await f();
        v.push(performance.now() - t);
      }
      return [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
    };
    const r: Record<string, number> = {};
    const surVide = (p: string) => () => vider(p);
    r['écrire : 1 transaction, index, put par ligne'] = await chrono(
      () => ecrire({ prefixe: 'ix', tx: 'une' }),
      surVide('ix'),
    );
    r['écrire : 1 transaction par table'] = await chrono(() => ecrire({ prefixe: 'ix', tx: 'table' }), surVide('ix'));
    r['écrire : 1 transaction par 500 lignes'] = await chrono(
      () => ecrire({ prefixe: 'ix', tx: '500' }),
      surVide('ix'),
    );
    r['écrire : durabilité strict'] = await chrono(
      () => ecrire({ prefixe: 'ix', tx: 'une', durabilite: 'strict' }),
      surVide('ix'),
    );
    r['écrire : durabilité relaxed'] = await chrono(
      () => ecrire({ prefixe: 'ix', tx: 'une', durabilite: 'relaxed' }),
      surVide('ix'),
    );
    r['écrire : sans index'] = await chrono(() => ecrire({ prefixe: 'nu', tx: 'une' }), surVide('nu'));
    r['écrire : sans index, une chaîne JSON par ligne'] = await chrono(
      () => ecrire({ prefixe: 'txt', tx: 'une', texte: true }),
      surVide('txt'),
    );
    r['écrire : JSON.stringify des lignes seul'] = await chrono(async () => {
      for (const l of lignes) for (const x of l) JSON.stringify(x);
    });
    r['écrire : structuredClone des lignes seul'] = await chrono(async () => {
      structuredClone(lignes);
    });
    // Writing over rows already there, and clearing them, as a restore does.
    await ecrire({ prefixe: 'ix', tx: 'une' });
    r['écrire : par-dessus les mêmes lignes'] = await chrono(() => ecrire({ prefixe: 'ix', tx: 'une' }));
    r['vider les tables indexées (clear)'] = await chrono(
      () => vider('ix'),
      () => ecrire({ prefixe: 'ix', tx: 'une' }),
    );
    await ecrire({ prefixe: 'ix', tx: 'une' });
    await ecrire({ prefixe: 'nu', tx: 'une' });
    await ecrire({ prefixe: 'txt', tx: 'une', texte: true });
    r['lire : 1 transaction, getAll'] = await chrono(() => lire('ix', 'une'));
    r['lire : 1 transaction par table'] = await chrono(() => lire('ix', 'table'));
    r['lire : getAll par lots de 1 000'] = await chrono(() => lire('ix', 'lots'));
    r['lire : curseur'] = await chrono(() => lire('ix', 'curseur'));
    r['lire : sans index'] = await chrono(() => lire('nu', 'une'));
    r['lire : une chaîne JSON par ligne'] = await chrono(() => lire('txt', 'une'));
    r['lire : chaînes JSON + JSON.parse'] = await chrono(async () => {
      const tx = db.transaction(noms('txt'));
      const q = noms('txt').map((n) => tx.objectStore(n).getAll());
      await fin(tx);
      for (const x of q) for (const t of x.result as string[]) JSON.parse(t);
    });
    db.close();
    await attendre(indexedDB.deleteDatabase('banc-causes'));
    return r;
  }, ESSAIS);
  console.log(
    `Chromium, ${PAR_MODULE * 5} fiches, médianes de ${ESSAIS} essais ; charge avant ${chargeAvant}, après ${charge()}`,
  );
  for (const [nom, v] of Object.entries(mesures)) console.log(`  ${nom.padEnd(52)} ${v.toFixed(0)} ms`);
} finally {
  await banc.fermer();
}
