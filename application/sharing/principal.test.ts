import { beforeEach, describe, expect, it } from 'vitest';
import {
  ecouterChangements,
  ecouterConflits,
  ecrireMeta,
  enregistrerFiche,
  lireJournal,
  lireMeta,
  listerFiches,
  supprimerFiches,
  type BaseKorvex,
  type ChangementFiche,
  type ConflitVersion,
} from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { statutServeurParDefaut, type ResultatTirageWifi, type StatutServeurWifi } from '../host/serveur-wifi';
import {
  construireSnapshot,
  PartagePrincipal,
  TablesSnapshot,
  tablesTouchees,
  type CommandesPartage,
  type SnapshotPartage,
} from './principal';

const TABLE = 'interventions_plomberie';
const STRUCTURE = { nomOrganisme: 'Plomberie du Fleuve' };
const ACTIF: StatutServeurWifi = {
  ...statutServeurParDefaut(),
  actif: true,
  ip: '192.168.1.24',
  url_base: 'http://192.168.1.24:47820',
};

let base: BaseKorvex;
let pousses: SnapshotPartage[];
let textesPousses: string[];
let tirages: ResultatTirageWifi[];
let tiragesFaits: number;
let partielles: string[];

/** A window whose timer never fires by itself, and that receives the host's events. */
function fenetreEssai(): Window {
  return Object.assign(new EventTarget(), {
    setInterval: () => 0,
    clearInterval: () => undefined,
  }) as unknown as Window;
}

function commandes(modifs: Partial<CommandesPartage> = {}): Partial<CommandesPartage> {
  return {
    pontPresent: () => true,
    etat: async () => ACTIF,
    demarrer: async () => ACTIF,
    arreter: async () => ({ ok: true }),
    pousser: async (json) => {
      textesPousses.push(json);
      pousses.push(JSON.parse(json) as SnapshotPartage);
      return { ok: true, revision: 1 };
    },
    // As the host does: the last snapshot with the members given and each table's splices.
    pousserPartiel: async (json) => {
      const precedent = textesPousses.at(-1);
      if (precedent === undefined) throw new Error('rien à modifier');
      const { modifications, ...champs } = JSON.parse(json) as SnapshotPartage & {
        modifications: Record<string, [number, number, Record<string, unknown>[]][]>;
      };
      const snapshot = { ...(JSON.parse(precedent) as SnapshotPartage), ...champs };
      for (const [table, raccords] of Object.entries(modifications)) {
        for (const [debut, retires, inseres] of raccords) snapshot.tables[table].splice(debut, retires, ...inseres);
      }
      partielles.push(json);
      textesPousses.push(JSON.stringify(snapshot));
      pousses.push(snapshot);
      return { ok: true, revision: 1 };
    },
    tirer: async () => {
      tiragesFaits += 1;
      return tirages.shift() ?? { mutations: [], sessions: [], revision: 0, comptes_maj: null, invitations_maj: null };
    },
    ...modifs,
  };
}

beforeEach(async () => {
  base = await ouvrirBaseEssai();
  pousses = [];
  textesPousses = [];
  tirages = [];
  tiragesFaits = 0;
  partielles = [];
});

describe('snapshot', () => {
  it('holds every module table without training records, the accounts, invitations and tombstones', async () => {
    await enregistrerFiche(base, TABLE, { id: 'vrai', client: 'A' }, 'patron');
    await enregistrerFiche(base, TABLE, { id: 'formation', client: 'B' }, 'patron', true);
    await base.comptes.put({ id: 'c1', identifiant: 'awa', pin_hash_hex: 'x' });
    await ecrireMeta(base, 'invitations_equipe', [{ code: '000001', expire_le: '2025-03-14T09:45:00.000Z' }]);
    await ecrireMeta(base, 'tombstones_sync', [{ table: TABLE, id: 'z', deleted_at: 'x', deleted_by: 'p' }]);
    const snapshot = await construireSnapshot(base, STRUCTURE, [{ code: 'ecran' }]);
    expect(snapshot.tables[TABLE].map((f) => f.id)).toEqual(['vrai']);
    expect(Object.keys(snapshot.tables)).toHaveLength(5);
    expect(snapshot.comptes).toEqual([{ id: 'c1', identifiant: 'awa', pin_hash_hex: 'x' }]);
    expect(snapshot.invitations).toEqual([
      { code: '000001', expire_le: '2025-03-14T09:45:00.000Z', expire_le_ms: Date.parse('2025-03-14T09:45:00.000Z') },
    ]);
    expect(snapshot.tombstones).toHaveLength(1);
    expect(snapshot).toMatchObject({ structure: STRUCTURE, identifiant_paquet: 'com.korvex.siphonix' });
  });

  it('falls back to the invitations on screen when none are stored', async () => {
    expect((await construireSnapshot(base, STRUCTURE, [{ code: '000002' }])).invitations).toEqual([{ code: '000002' }]);
  });

  it("keeps a table's text only when no write overtook its read", async () => {
    const contenu: Record<string, Record<string, unknown>[]> = { [TABLE]: [{ id: 'a' }] };
    const lues: string[] = [];
    let pendantLaLecture: (() => void) | undefined;
    const tables = new TablesSnapshot(async (table) => {
      lues.push(table);
      const lignes = contenu[table] ?? [];
      pendantLaLecture?.();
      pendantLaLecture = undefined;
      return lignes;
    });
    expect(JSON.parse(await tables.texte())[TABLE]).toEqual([{ id: 'a' }]);
    expect(lues).toHaveLength(5);

    // A write lands while the table is being read: what was read is sent once, then read again.
    lues.length = 0;
    tables.oublier([TABLE]);
    pendantLaLecture = () => {
      contenu[TABLE] = [{ id: 'a' }, { id: 'b' }];
      tables.oublier([TABLE]);
    };
    await tables.texte();
    expect(JSON.parse(await tables.texte())[TABLE]).toEqual([{ id: 'a' }, { id: 'b' }]);
    expect(lues).toEqual([TABLE, TABLE]);

    // Not knowing which tables were written reads them all again.
    tables.oublier(null);
    await tables.texte();
    expect(lues).toHaveLength(7);
  });

  it('reads the tables a store notice names, for this database only', () => {
    const notice = {
      'idb://korvex_com_korvex_siphonix/clients_plomberie/': 1,
      'idb://korvex_com_korvex_siphonix/clients_plomberie/:dels': 1,
      'idb://korvex_com_korvex_siphonix/journal/horodatage': 1,
      'idb://autre_base/stocks_plomberie/': 1,
    };
    expect([...tablesTouchees(notice, 'korvex_com_korvex_siphonix')]).toEqual(['clients_plomberie', 'journal']);
  });
});

describe('pull cycle', () => {
  function partage(
    modifs: Partial<CommandesPartage> = {},
    rappels: { fiches?: () => void; comptes?: () => void } = {},
  ) {
    return new PartagePrincipal({
      base,
      lireStructure: async () => STRUCTURE,
      commandes: commandes(modifs),
      surFichesAppliquees: rappels.fiches,
      surComptesMaj: rappels.comptes,
    });
  }

  it('applies a change only over the version it was made over; otherwise keeps the record and raises a conflict', async () => {
    const modifiee = await enregistrerFiche(base, TABLE, { id: 'r', client: 'Avant' }, 'patron');
    await enregistrerFiche(base, TABLE, { id: 'r', client: 'Principal' }, 'patron');
    await enregistrerFiche(base, TABLE, { id: 'gardee', client: 'Principal' }, 'patron');
    await enregistrerFiche(base, TABLE, { id: 'gardee', client: 'Principal 2' }, 'patron');
    await enregistrerFiche(base, TABLE, { id: 'suivie', client: 'Avant' }, 'patron');
    const telephone = { utilisateur: 'awa', device_label: 'Tecno de Awa' };
    tirages.push({
      mutations: [
        // Made over version 1 while the principal is at 2: the principal's edit stays.
        {
          op_uuid: 'p1',
          type: 'upsert',
          table: TABLE,
          record: { id: 'r', client: 'Téléphone' },
          base_version: 1,
          ...telephone,
        },
        { op_uuid: 'p2', type: 'delete', table: TABLE, id: 'gardee', base_version: 1, ...telephone },
        // Over the version held: applied.
        {
          op_uuid: 'p3',
          type: 'upsert',
          table: TABLE,
          record: { id: 'suivie', client: 'Suivie' },
          base_version: 1,
          ...telephone,
        },
      ],
      sessions: [],
      revision: 3,
    });
    const conflits: ConflitVersion[] = [];
    const changements: ChangementFiche[] = [];
    const arrets = [ecouterConflits((c) => conflits.push(c)), ecouterChangements((c) => changements.push(...c))];
    const p = partage({});
    await p.demarrer();
    await p.cycle();
    arrets.forEach((arreter) => arreter());
    const fiches = new Map((await listerFiches(base, TABLE)).map((f) => [f.id, f]));
    expect([fiches.get('r')?.client, fiches.get('r')?.version_enregistrement]).toEqual(['Principal', 2]);
    expect(fiches.get('gardee')?.client).toBe('Principal 2');
    expect([fiches.get('suivie')?.client, fiches.get('suivie')?.version_enregistrement]).toEqual(['Suivie', 2]);
    const provenance = { utilisateur: 'awa', appareil: 'Tecno de Awa' };
    expect(conflits).toEqual([
      {
        table: TABLE,
        id: 'r',
        local: expect.objectContaining({ client: 'Principal', version_enregistrement: 2 }),
        distant: expect.objectContaining({ client: 'Téléphone' }),
        provenance,
      },
      {
        table: TABLE,
        id: 'gardee',
        local: expect.objectContaining({ client: 'Principal 2' }),
        distant: null,
        provenance,
      },
    ]);
    expect(changements).toEqual([{ table: TABLE, id: 'suivie', supprimee: false, provenance }]);
    expect(modifiee.version_enregistrement).toBe(1);
  });

  it("writes the phones' changes under their author, takes accounts and invitations, then pushes", async () => {
    await enregistrerFiche(base, TABLE, { id: 'ancien', client: 'X' }, 'patron');
    tirages.push({
      mutations: [
        { op_uuid: 'o1', type: 'upsert', table: 'table_inventee', record: { id: 'q' }, utilisateur: 'awa' },
        {
          op_uuid: 'o2',
          type: 'upsert',
          table: TABLE,
          record: { id: 'n1', op_uuid: 'o2', client: 'Y' },
          utilisateur: 'awa',
        },
        { op_uuid: 'o3', type: 'delete', table: TABLE, id: 'ancien', utilisateur: '', base_version: 1 },
      ],
      comptes_maj: [{ id: 'c1', identifiant: 'awa', premier_acces: false }],
      invitations_maj: [{ code: '000001', statut: 'consommee' }],
      sessions: [],
      revision: 7,
    });
    let recomptes = 0;
    let comptes = 0;
    const p = partage({}, { fiches: () => (recomptes += 1), comptes: () => (comptes += 1) });
    await p.demarrer();
    await p.cycle();
    expect((await listerFiches(base, TABLE)).map((f) => f.id)).toEqual(['n1']);
    const lignes = (await lireJournal(base)).slice(-2).map((l) => `${l.utilisateur}:${l.action}`);
    expect(lignes).toEqual(['awa:CREATION', 'collab_wifi:SUPPRESSION_GROUPEE']);
    expect(await base.comptes.get('c1')).toMatchObject({ premier_acces: false });
    expect(await lireMeta(base, 'invitations_equipe')).toEqual([{ code: '000001', statut: 'consommee' }]);
    expect([recomptes, comptes]).toEqual([1, 1]);
    expect(p.statut().revision).toBe(7);
    expect(pousses.at(-1)?.tables[TABLE].map((f) => f.id)).toEqual(['n1']);
  });

  it('runs one cycle at a time, and none while the server is off or without the host', async () => {
    let liberer!: () => void;
    const attente = new Promise<void>((r) => (liberer = r));
    const p = partage({
      tirer: async () => {
        tiragesFaits += 1;
        await attente;
        return { mutations: [], sessions: [], revision: 0 };
      },
    });
    await p.demarrer();
    const premier = p.cycle();
    await p.cycle();
    liberer();
    await premier;
    expect(tiragesFaits).toBe(1);

    const arrete = partage({ etat: async () => statutServeurParDefaut() });
    await arrete.demarrer();
    await arrete.cycle();
    const sansHote = partage({ pontPresent: () => false });
    await sansHote.demarrer();
    await sansHote.cycle();
    expect(tiragesFaits).toBe(1);
  });

  it('pushes again only what changed, or after a pull that brought something, a failure or a restart', async () => {
    let echoue = false;
    const p = partage({
      pousser: async (json) => {
        if (echoue) throw new Error('hôte occupé');
        pousses.push(JSON.parse(json) as SnapshotPartage);
        return { ok: true, revision: 1 };
      },
    });
    await p.demarrer();
    await p.cycle();
    await p.cycle();
    expect(pousses).toHaveLength(1);

    // A change of the store, made on this device, goes out at the next cycle.
    await enregistrerFiche(base, TABLE, { id: 'local', client: 'A' }, 'patron');
    await p.cycle();
    expect(pousses.at(-1)?.tables[TABLE].map((f) => f.id)).toEqual(['local']);

    // Something pulled (even a Mutation the store skips): the server's copy moved, push.
    tirages.push({
      mutations: [{ op_uuid: 'x', type: 'upsert', table: 'inconnue', record: { id: 'q' }, utilisateur: 'awa' }],
      sessions: [],
      revision: 3,
    });
    await p.cycle();
    tirages.push({ mutations: [], sessions: [], revision: 3, comptes_maj: null, invitations_maj: [] });
    await p.cycle();
    expect(pousses).toHaveLength(4);

    // A failed push is not taken for done.
    await enregistrerFiche(base, TABLE, { id: 'local', client: 'B' }, 'patron');
    echoue = true;
    await p.cycle();
    echoue = false;
    await p.cycle();
    expect(pousses).toHaveLength(5);

    // Stopped and started again: the start sends the snapshot, the next idle cycle does not.
    await p.basculer('patron');
    await p.basculer('patron');
    await p.cycle();
    expect(pousses).toHaveLength(5);
  });

  it('while its timer runs, reads the store again only after a write to it', async () => {
    let lectures = 0;
    const p = new PartagePrincipal({
      base,
      lireStructure: async () => ((lectures += 1), STRUCTURE),
      commandes: commandes(),
    });
    const fenetre = fenetreEssai();
    await p.demarrer();
    const arreter = p.lancerMinuterie(fenetre);
    await p.cycle();
    await p.cycle();
    await p.cycle();
    expect([lectures, pousses.length]).toEqual([1, 1]);
    await enregistrerFiche(base, TABLE, { id: 'local', client: 'A' }, 'patron');
    await p.cycle();
    expect([lectures, pousses.length]).toEqual([2, 2]);
    arreter();
    // Unwatched, every cycle builds the snapshot again.
    await p.cycle();
    expect(lectures).toBe(3);
  });

  it('pushes, from the tables it keeps between writes, the very text a full build gives', async () => {
    const p = partage();
    const fenetre = fenetreEssai();
    await enregistrerFiche(base, TABLE, { id: 'i1', client: 'A' }, 'patron');
    await enregistrerFiche(base, 'clients_plomberie', { id: 'c1', nom_complet: 'Awa' }, 'patron');
    await p.demarrer();
    const arreter = p.lancerMinuterie(fenetre);
    const ecritures: [string, () => Promise<unknown>][] = [
      ['nothing', async () => undefined],
      ['a record saved', () => enregistrerFiche(base, TABLE, { id: 'i2', client: 'B' }, 'awa')],
      ['a record changed', () => enregistrerFiche(base, TABLE, { id: 'i1', client: 'A2' }, 'awa')],
      ['a record deleted (tombstone)', () => supprimerFiches(base, 'clients_plomberie', ['c1'], 'awa')],
      ['a training record', () => enregistrerFiche(base, 'stocks_plomberie', { id: 'f' }, 'awa', true)],
      ['records put in bulk', () => base.table('caisse_plomberie').bulkPut([{ id: 'k1' }, { id: 'k2' }])],
      ['a table cleared', () => base.table('caisse_plomberie').clear()],
      ['an account', () => base.comptes.put({ id: 'c9', identifiant: 'moussa' })],
      ['an invitation', () => ecrireMeta(base, 'invitations_equipe', [{ code: '000003' }])],
    ];
    for (const [quoi, ecrire] of ecritures) {
      await ecrire();
      await p.cycle();
      expect(textesPousses.at(-1), quoi).toBe(JSON.stringify(await construireSnapshot(base, STRUCTURE)));
    }
    // Past the start, only what changed went through the bridge: the changed record, not its neighbours.
    expect(textesPousses.length - partielles.length).toBe(1);
    const changement = partielles.find((texte) => texte.includes('"A2"'));
    expect(changement).toBeDefined();
    expect(changement).not.toContain('"Awa"');
    // A write made while the cycle runs is sent by the next one.
    const enCours = p.cycle();
    await enregistrerFiche(base, TABLE, { id: 'i3', client: 'C' }, 'awa');
    await enCours;
    await p.cycle();
    expect(textesPousses.at(-1)).toBe(JSON.stringify(await construireSnapshot(base, STRUCTURE)));
    arreter();
  });

  it("pulls as soon as the host tells of a device's change, and again when it comes during a pull", async () => {
    const p = partage();
    const fenetre = fenetreEssai();
    await p.demarrer();
    const arreter = p.lancerMinuterie(fenetre);
    fenetre.dispatchEvent(new CustomEvent('korvex-mutation-wifi'));
    // The pull starts at once, not at the timer's next tick (which never comes here).
    expect(tiragesFaits).toBe(1);
    arreter();

    // The event lands while a pull is under way: one more pull follows it.
    let ouvrir = () => {};
    const porte = new Promise<void>((resoudre) => (ouvrir = resoudre));
    const vide: ResultatTirageWifi = { mutations: [], sessions: [], revision: 0 };
    const bloque = partage({ tirer: async () => ((tiragesFaits += 1), await porte, vide) });
    const autre = fenetreEssai();
    await bloque.demarrer();
    const arreterBloque = bloque.lancerMinuterie(autre);
    const enCours = bloque.cycle();
    autre.dispatchEvent(new CustomEvent('korvex-mutation-wifi'));
    expect(tiragesFaits).toBe(2);
    ouvrir();
    await enCours;
    expect(tiragesFaits).toBe(3);

    // Stopped: the host's events start nothing.
    arreterBloque();
    autre.dispatchEvent(new CustomEvent('korvex-mutation-wifi'));
    expect(tiragesFaits).toBe(3);
  });

  it('switches sharing on and off with its journal lines, and reports a failure', async () => {
    const p = partage({ etat: async () => statutServeurParDefaut() });
    expect(await p.basculer('patron')).toMatchObject({
      ok: true,
      message:
        "Partage Wi-Fi local actif sur http://192.168.1.24:47820. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.",
    });
    expect(await p.basculer('patron')).toMatchObject({
      ok: true,
      message: 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.',
    });
    const lignes = (await lireJournal(base)).map((l) => [l.utilisateur, l.action, l.cible, l.details]);
    expect(lignes).toEqual([
      ['patron', 'DEMARRAGE_WIFI_LOCAL', 'http://192.168.1.24:47820', 'actif'],
      ['patron', 'ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete'],
    ]);
    const enPanne = partage({
      demarrer: async () => {
        throw new Error('Port 47820 à 47829 occupés');
      },
    });
    expect(await enPanne.basculer('patron')).toEqual({
      ok: false,
      message: 'Impossible de basculer le serveur Wi-Fi local : Port 47820 à 47829 occupés',
    });
  });
});
