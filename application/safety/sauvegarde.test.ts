import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MODULES } from '../engine/definitions';
import {
  enregistrerFiche,
  lireJournal,
  lireTombstones,
  listerFiches,
  supprimerFiches,
  verifierJournal,
  type BaseKorvex,
} from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { PARAMETRES_DEFAUT, type OrganisationSettings } from '../documents/parametres-organisation';
import type { Resultat } from '../resultat';
import { chiffrerParPython, dechiffrerParPython } from './essai-python';
import { MESSAGES } from './messages';
import {
  chiffrerSauvegarde,
  dechiffrerSauvegarde,
  exporterSauvegarde,
  nomFichierSauvegarde,
  restaurerSauvegarde,
  type EnveloppeSauvegarde,
} from './sauvegarde';

const PHRASE = 'sable-du-fleuve';
const STRUCTURE: OrganisationSettings = { ...PARAMETRES_DEFAUT, niveaux: [], nomOrganisme: 'Plomberie Mbemba' };
/** Fewer rounds where the count is not what the test is about, to keep the suite quick. */
const ROUNDS_RAPIDES = 1000;

let base: BaseKorvex;

beforeEach(async () => {
  base = await ouvrirBaseEssai();
});

afterEach(() => {
  vi.restoreAllMocks();
});

async function remplir(cible: BaseKorvex): Promise<void> {
  await enregistrerFiche(
    cible,
    'interventions_plomberie',
    { id: 'c1', nom_client: 'Élodie Nkounkou', montant_ttc: 125000 },
    'u',
  );
  await enregistrerFiche(cible, 'interventions_plomberie', { id: 'c2', nom_client: 'Villa | Djiri' }, 'u');
  await enregistrerFiche(cible, 'baremes_plomberie', { id: 'b1', designation: 'Pose chauffe-eau' }, 'u');
  await enregistrerFiche(cible, 'stocks_plomberie', { id: 's1', designation: 'Tube PER 16' }, 'u', true);
  await enregistrerFiche(cible, 'clients_plomberie', { id: 'k1', nom_complet: 'Aïcha' }, 'u');
  await enregistrerFiche(cible, 'caisse_plomberie', { id: 'p1', libelle_operation: 'Acompte' }, 'u');
}

/** Exports and returns the file as the host would receive it. */
async function exporter(phrase = PHRASE, iterations = ROUNDS_RAPIDES) {
  const fichiers: { nom: string; type: string; texte: string }[] = [];
  const enregistrer = async (nom: string, type: string, contenuBase64: string): Promise<Resultat<string>> => {
    fichiers.push({ nom, type, texte: Buffer.from(contenuBase64, 'base64').toString('utf8') });
    return { ok: true, valeur: `/Documents/${nom}`, message: `Fichier enregistré dans : /Documents/${nom}` };
  };
  const maintenant = new Date('2026-03-01T08:15:30.123Z');
  const resultat = await exporterSauvegarde(base, {
    structure: STRUCTURE,
    phrase,
    enregistrer,
    maintenant,
    iterations,
  });
  return { resultat, fichiers };
}

async function tablesDe(cible: BaseKorvex): Promise<Record<string, unknown[]>> {
  const tables: Record<string, unknown[]> = {};
  for (const m of MODULES) tables[m.table] = await listerFiches(cible, m.table);
  return tables;
}

describe('backup file format, checked by an independent implementation', () => {
  it('a backup made here decrypts in Python to exactly what the store holds', async () => {
    await remplir(base);
    const { resultat, fichiers } = await exporter(PHRASE, 600_000);
    expect(resultat).toMatchObject({
      ok: true,
      message:
        'Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : /Documents/spx-sauvegarde-1772352930123.korvex.json',
    });
    expect(fichiers).toHaveLength(1);
    expect(fichiers[0].nom).toBe(nomFichierSauvegarde(1772352930123));
    expect(fichiers[0].type).toBe('application/json');

    const enveloppe = JSON.parse(fichiers[0].texte) as EnveloppeSauvegarde;
    expect(Object.keys(enveloppe)).toEqual(['version', 'algorithme', 'kdf', 'iterations', 'sel', 'iv', 'donnees']);
    expect(enveloppe).toMatchObject({
      version: 1,
      algorithme: 'AES-256-GCM',
      kdf: 'PBKDF2-SHA-256',
      iterations: 600000,
    });
    expect(fichiers[0].texte).toBe(JSON.stringify(enveloppe, null, 2));

    const clair = dechiffrerParPython(fichiers[0].texte, PHRASE);
    const contenu = JSON.parse(clair) as Record<string, unknown>;
    // Compact JSON, keys in order: application, instant, settings, then the module tables in list order.
    expect(clair).toBe(JSON.stringify(contenu));
    expect(Object.keys(contenu)).toEqual(['application', 'exporte_le', 'structure', ...MODULES.map((m) => m.table)]);
    expect(contenu.application).toBe('com.korvex.siphonix');
    expect(contenu.exporte_le).toBe('2026-03-01T08:15:30.123Z');
    expect(contenu.structure).toEqual(STRUCTURE);
    const tables = await tablesDe(base);
    for (const m of MODULES) expect(contenu[m.table], m.table).toEqual(tables[m.table]);
    // Training records travel in backups.
    expect((contenu.stocks_plomberie as { est_formation: boolean }[])[0].est_formation).toBe(true);
  });

  it('a backup made by Python restores here', async () => {
    await remplir(base);
    const attendu = await tablesDe(base);
    const contenu = {
      application: 'com.korvex.siphonix',
      exporte_le: '2026-01-01T00:00:00.000Z',
      structure: STRUCTURE,
      ...attendu,
    };
    const texte = chiffrerParPython(JSON.stringify(contenu), PHRASE, ROUNDS_RAPIDES);

    const ailleurs = await ouvrirBaseEssai();
    const resultat = await restaurerSauvegarde(ailleurs, texte, PHRASE, 'proprietaire');
    expect(resultat).toMatchObject({ ok: true, message: 'Sauvegarde restaurée : 5 module(s), 6 fiche(s).' });
    expect(await tablesDe(ailleurs)).toEqual(attendu);
    expect((await ailleurs.parametres.get('structure'))?.valeur).toEqual(STRUCTURE);
  });
});

describe('backup edge cases', () => {
  it('refuses a 5-character phrase in both modes and touches neither the file nor the store', async () => {
    await remplir(base);
    const { resultat, fichiers } = await exporter('abcde');
    expect(resultat).toEqual({ ok: false, message: 'La phrase secrète doit contenir au moins 6 caractères.' });
    expect(fichiers).toHaveLength(0);

    const { fichiers: bons } = await exporter();
    const avant = { tables: await tablesDe(base), journal: await lireJournal(base) };
    await base.table('interventions_plomberie').clear();
    const apresEffacement = await tablesDe(base);
    const restauration = await restaurerSauvegarde(base, bons[0].texte, 'abcde', 'u');
    expect(restauration).toEqual({ ok: false, message: 'La phrase secrète doit contenir au moins 6 caractères.' });
    expect(await tablesDe(base)).toEqual(apresEffacement);
    expect(await lireJournal(base)).toEqual(avant.journal);
    // The encryption itself refuses it with its own sentence.
    expect(await chiffrerSauvegarde({}, 'abcde')).toEqual({
      ok: false,
      message: 'La phrase de sauvegarde doit contenir au moins 6 caractères.',
    });
  });

  it('two exports with the same phrase differ in salt, IV and data, and both restore', async () => {
    await remplir(base);
    const attendu = await tablesDe(base);
    const [a, b] = [(await exporter()).fichiers[0].texte, (await exporter()).fichiers[0].texte];
    const [ea, eb] = [JSON.parse(a) as EnveloppeSauvegarde, JSON.parse(b) as EnveloppeSauvegarde];
    expect(ea.sel).not.toEqual(eb.sel);
    expect(ea.iv).not.toEqual(eb.iv);
    expect(ea.donnees).not.toEqual(eb.donnees);
    for (const texte of [a, b]) {
      const cible = await ouvrirBaseEssai();
      expect((await restaurerSauvegarde(cible, texte, PHRASE, 'u')).ok).toBe(true);
      expect(await tablesDe(cible)).toEqual(attendu);
    }
  });

  it('on an empty store recreates the five tables and the settings, but no account', async () => {
    await remplir(base);
    const attendu = await tablesDe(base);
    const { fichiers } = await exporter();
    const autrePc = await ouvrirBaseEssai();
    await autrePc.comptes.put({ id: 'o2', identifiant: 'patron', role: 'proprietaire', actif: true });

    const resultat = await restaurerSauvegarde(autrePc, fichiers[0].texte, PHRASE, 'patron');
    expect(resultat.ok && resultat.valeur).toMatchObject({
      tablesRestaurees: 5,
      lignesRestaurees: 6,
      parametres: { ...STRUCTURE },
    });
    expect(await tablesDe(autrePc)).toEqual(attendu);
    expect(await autrePc.comptes.toArray()).toEqual([
      { id: 'o2', identifiant: 'patron', role: 'proprietaire', actif: true },
    ]);
    const journal = await lireJournal(autrePc);
    expect(journal.map((l) => [l.utilisateur, l.action, l.cible, l.details])).toEqual([
      ['patron', 'RESTAURATION_SAUVEGARDE', 'base_locale', 'tables=5;lignes=6'],
    ]);
  });

  it('brings back a record deleted since the backup and keeps its Tombstone', async () => {
    await remplir(base);
    const { fichiers } = await exporter();
    await supprimerFiches(base, 'interventions_plomberie', ['c1'], 'u');
    const tombstones = await lireTombstones(base);
    expect(tombstones.map((t) => t.id)).toEqual(['c1']);

    expect((await restaurerSauvegarde(base, fichiers[0].texte, PHRASE, 'u')).ok).toBe(true);
    expect((await listerFiches(base, 'interventions_plomberie')).map((f) => f.id)).toEqual(['c1', 'c2']);
    expect(await lireTombstones(base)).toEqual(tombstones);
    expect(await verifierJournal(base)).toMatchObject({ intact: true });
  });

  it('decrypts an envelope without iterations with 600 000 rounds', async () => {
    const chiffre = await chiffrerSauvegarde({ application: 'x', a: 1 }, PHRASE, 600_000);
    if (!chiffre.ok) throw new Error(chiffre.message);
    const { iterations, ...sansIterations } = chiffre.valeur;
    expect(iterations).toBe(600_000);
    expect(await dechiffrerSauvegarde(sansIterations, PHRASE)).toEqual({
      ok: true,
      valeur: { application: 'x', a: 1 },
    });
    expect(await dechiffrerSauvegarde({ ...sansIterations, iterations: 0 }, PHRASE)).toMatchObject({ ok: true });
    // The count is really used: another one gives another key.
    expect(await dechiffrerSauvegarde({ ...sansIterations, iterations: 599_999 }, PHRASE)).toMatchObject({ ok: false });
  });
});

describe('an untrusted backup file', () => {
  let enveloppe: EnveloppeSauvegarde;
  let texte: string;

  beforeEach(async () => {
    await remplir(base);
    const { fichiers } = await exporter();
    texte = fichiers[0].texte;
    enveloppe = JSON.parse(texte) as EnveloppeSauvegarde;
  });

  const modifie = (changement: Partial<Record<keyof EnveloppeSauvegarde, unknown>>) =>
    JSON.stringify({ ...enveloppe, ...changement }, null, 2);

  it.each([
    ['not JSON', () => texte.slice(0, -3)],
    ['a wrong phrase', () => texte, 'sable-du-fleuvE'],
    [
      'one number of the data changed',
      () => modifie({ donnees: enveloppe.donnees.map((o, i) => (i === 7 ? (o + 1) % 256 : o)) }),
    ],
    ['no salt', () => modifie({ sel: undefined })],
    ['no IV', () => modifie({ iv: undefined })],
    ['no data', () => modifie({ donnees: undefined })],
    ['data shorter than the tag', () => modifie({ donnees: enveloppe.donnees.slice(0, 15) })],
    ['10^12 rounds', () => modifie({ iterations: 1e12 })],
    ['10 000 001 rounds', () => modifie({ iterations: 10_000_001 })],
    ['negative rounds', () => modifie({ iterations: -600000 })],
    ['fractional rounds', () => modifie({ iterations: 600000.5 })],
    ['rounds as text', () => modifie({ iterations: '600000' })],
    ['a 15-byte salt', () => modifie({ sel: enveloppe.sel.slice(1) })],
    ['a 17-byte salt', () => modifie({ sel: [...enveloppe.sel, 1] })],
    ['a 13-byte IV', () => modifie({ iv: [...enveloppe.iv, 1] })],
    ['a salt byte of 256', () => modifie({ sel: enveloppe.sel.map((o, i) => (i === 0 ? 256 : o)) })],
    ['an IV byte of -1', () => modifie({ iv: enveloppe.iv.map((o, i) => (i === 0 ? -1 : o)) })],
    ['a data byte of 1.5', () => modifie({ donnees: enveloppe.donnees.map((o, i) => (i === 0 ? 1.5 : o)) })],
    ['a data byte as text', () => modifie({ donnees: enveloppe.donnees.map((o, i) => (i === 0 ? String(o) : o)) })],
    ['a list instead of an object', () => JSON.stringify([enveloppe])],
  ])('is refused with the single message, store untouched: %s', async (_cas, fabriquer, phrase = PHRASE) => {
    const avant = { tables: await tablesDe(base), journal: await lireJournal(base) };
    const resultat = await restaurerSauvegarde(base, fabriquer(), phrase, 'u');
    expect(resultat).toEqual({ ok: false, message: MESSAGES.sauvegardeInvalide });
    expect(await tablesDe(base)).toEqual(avant.tables);
    expect(await lireJournal(base)).toEqual(avant.journal);
  });

  it.each([
    ['10^12 rounds', { iterations: 1e12 }],
    ['a 15-byte salt', { sel: Array(15).fill(0) }],
    ['an IV byte of 300', { iv: [300, ...Array(11).fill(0)] }],
  ])('is refused before any key derivation: %s', async (_cas, changement) => {
    const importation = vi.spyOn(globalThis.crypto.subtle, 'importKey');
    expect(await dechiffrerSauvegarde({ ...enveloppe, ...changement }, PHRASE)).toMatchObject({ ok: false });
    expect(importation).not.toHaveBeenCalled();
  });

  it('accepts up to 10 000 000 rounds', async () => {
    const deriver = vi.spyOn(globalThis.crypto.subtle, 'deriveKey').mockRejectedValue(new Error('arrêt'));
    await dechiffrerSauvegarde({ ...enveloppe, iterations: 10_000_000 }, PHRASE);
    expect(deriver).toHaveBeenCalledWith(
      expect.objectContaining({ iterations: 10_000_000 }),
      expect.anything(),
      expect.anything(),
      false,
      ['encrypt', 'decrypt'],
    );
  });
});
