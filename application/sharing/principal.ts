// Sharing on the principal device: the snapshot it gives the host's server, the pull cycle
// that brings the phones' changes into the store, and the switch of the team screen.
import {
  ecrireMeta,
  lireMeta,
  lireTombstones,
  listerFiches,
  enregistrerFicheSurVersion,
  supprimerFicheSurVersion,
} from '../engine/stockage';
import Dexie from 'dexie';
import { ajouterJournal, type BaseKorvex } from '../engine/stockage';
import { PRODUIT } from '../engine/definitions/produit';
import { TABLES_MODULES, estTableModule } from '../engine/definitions/modules';
import {
  arreterServeurWifi,
  demarrerServeurWifi,
  etatServeurWifi,
  EVENEMENT_MUTATION_WIFI,
  majPartielleSnapshotWifi,
  majSnapshotWifi,
  PORT_WIFI_PAR_DEFAUT,
  statutServeurParDefaut,
  tirerMutationsWifi,
  type StatutServeurWifi,
} from '../host/serveur-wifi';
import { lirePont } from '../host/pont';
import { echec, succes, texteErreur, type Resultat } from '../resultat';
import { CLE_INVITATIONS, completerExpiration } from '../access/equipe/invitations';
import { MESSAGES_PARTAGE } from './messages';
import { raccordsTable, texteRaccords, texteTable, type PartieTable } from './raccords';

export const PERIODE_CYCLE_MS = 2_000;
const UTILISATEUR_WIFI_DEFAUT = 'collab_wifi';
const APPAREIL_DEFAUT = 'Appareil collaborateur';

function texteOu(valeur: unknown, defaut: string): string {
  return typeof valeur === 'string' && valeur !== '' ? valeur : defaut;
}

/** The version of the server's copy a change was made over; absent for a record it did not hold. */
function versionBase(valeur: unknown): number | undefined {
  return typeof valeur === 'number' && Number.isSafeInteger(valeur) && valeur >= 0 ? valeur : undefined;
}

export interface SnapshotPartage {
  app_nom: string;
  app_version: string;
  identifiant_paquet: string;
  structure: Record<string, unknown>;
  comptes: Record<string, unknown>[];
  invitations: Record<string, unknown>[];
  tables: Record<string, Record<string, unknown>[]>;
  tombstones: unknown[];
}

/** One module table's part of the snapshot: its records, training records left out. */
async function fichesPartagees(base: BaseKorvex, table: string): Promise<Record<string, unknown>[]> {
  return (await listerFiches(base, table)).filter((f) => f.est_formation !== true);
}

/** Everything but the module tables, in the order the snapshot's text lists its members. */
async function champsSnapshot(
  base: BaseKorvex,
  structure: Record<string, unknown>,
  invitationsAffichees: readonly Record<string, unknown>[],
): Promise<SnapshotPartage> {
  const stockees = await lireMeta(base, CLE_INVITATIONS);
  const invitations = Array.isArray(stockees) ? stockees : invitationsAffichees;
  return {
    app_nom: PRODUIT.nom,
    app_version: PRODUIT.version,
    identifiant_paquet: PRODUIT.identifiantPaquet,
    structure,
    comptes: await base.comptes.toArray(),
    invitations: invitations
      .filter((i): i is Record<string, unknown> => typeof i === 'object' && i !== null)
      .map(completerExpiration),
    tables: {},
    tombstones: await lireTombstones(base),
  };
}

/**
 * Everything the server needs, training records left out. The stored invitation list wins;
 * the one on screen stands in only when none was ever stored.
 */
export async function construireSnapshot(
  base: BaseKorvex,
  structure: Record<string, unknown>,
  invitationsAffichees: readonly Record<string, unknown>[] = [],
): Promise<SnapshotPartage> {
  const tables: SnapshotPartage['tables'] = {};
  for (const table of TABLES_MODULES) tables[table] = await fichesPartagees(base, table);
  return { ...(await champsSnapshot(base, structure, invitationsAffichees)), tables };
}

/** The module tables named by one `storagemutated` notice of Dexie, for the database given. */
export function tablesTouchees(parties: Readonly<Record<string, unknown>>, nomBase: string): Set<string> {
  // Each key reads "idb://<database>/<table>/<index>".
  const prefixe = `idb://${nomBase}/`;
  const tables = new Set<string>();
  for (const cle of Object.keys(parties)) {
    if (!cle.startsWith(prefixe)) continue;
    const fin = cle.indexOf('/', prefixe.length);
    tables.add(cle.slice(prefixe.length, fin < 0 ? undefined : fin));
  }
  return tables;
}

/**
 * The module tables of the snapshot, each record's text kept until a write touches its table:
 * after a phone's change only that table is read and written out again, not the 10 000 records.
 */
export class TablesSnapshot {
  constructor(private readonly lireTable: (table: string) => Promise<Record<string, unknown>[]>) {}

  private readonly gardees = new Map<string, PartieTable>();
  /** Raised by each write, so a read that a write overtook is not kept. */
  private readonly generations = new Map<string, number>();
  private generationGlobale = 0;

  /** Tables written to; null when which ones is not known. */
  oublier(tables: Iterable<string> | null): void {
    if (tables === null) {
      this.generationGlobale += 1;
      this.gardees.clear();
      return;
    }
    for (const table of tables) {
      this.generations.set(table, (this.generations.get(table) ?? 0) + 1);
      this.gardees.delete(table);
    }
  }

  private generation(table: string): string {
    return `${this.generationGlobale}.${this.generations.get(table) ?? 0}`;
  }

  /** Every module table as it stands; a table not written to since is the same object. */
  async parties(): Promise<Map<string, PartieTable>> {
    const parties = new Map<string, PartieTable>();
    for (const table of TABLES_MODULES) {
      let partie = this.gardees.get(table);
      if (partie === undefined) {
        const avant = this.generation(table);
        const fiches = await this.lireTable(table);
        partie = { ids: fiches.map((f) => f.id), textes: fiches.map((f) => JSON.stringify(f)) };
        if (this.generation(table) === avant) this.gardees.set(table, partie);
      }
      parties.set(table, partie);
    }
    return parties;
  }

  /** The text of the `tables` member, byte for byte what the whole snapshot would hold. */
  async texte(): Promise<string> {
    return texteTables(await this.parties());
  }
}

function texteTables(parties: ReadonlyMap<string, PartieTable>): string {
  return `{${[...parties].map(([table, partie]) => `${JSON.stringify(table)}:${texteTable(partie)}`).join(',')}}`;
}

/** Each member of the snapshot but `tables`, as text, in the order the snapshot lists them. */
function membresChamps(champs: SnapshotPartage): [string, string][] {
  const membres: [string, string][] = [];
  for (const [cle, valeur] of Object.entries(champs)) {
    if (valeur !== undefined) membres.push([cle, `${JSON.stringify(cle)}:${JSON.stringify(valeur)}`]);
  }
  return membres;
}

/** The snapshot's text with the `tables` member given already as text. */
export function texteSnapshot(champs: SnapshotPartage, tablesJson: string): string {
  const membres = membresChamps(champs).map(([cle, texte]) =>
    cle === 'tables' ? `${JSON.stringify(cle)}:${tablesJson}` : texte,
  );
  return `{${membres.join(',')}}`;
}

/** What the host was given last: the members but the tables, and each table's records. */
interface EtatPousse {
  readonly champs: string;
  readonly parties: ReadonlyMap<string, PartieTable>;
}

/**
 * The text of a push of what changed since `precedent`, or null when a table cannot be told as
 * splices (the whole snapshot then goes), or "" when nothing changed at all.
 */
export function texteModifications(
  precedent: EtatPousse,
  champs: string,
  parties: ReadonlyMap<string, PartieTable>,
): string | null {
  const modifications: string[] = [];
  for (const [table, partie] of parties) {
    const avant = precedent.parties.get(table);
    if (avant === partie) continue;
    const raccords = avant === undefined ? null : raccordsTable(avant, partie);
    if (raccords === null) return null;
    if (raccords.length > 0) modifications.push(`${JSON.stringify(table)}:${texteRaccords(raccords)}`);
  }
  if (modifications.length === 0 && champs === precedent.champs) return '';
  return `{${champs},"modifications":{${modifications.join(',')}}}`;
}

/** The host's sharing commands, replaceable in tests. */
export interface CommandesPartage {
  demarrer: typeof demarrerServeurWifi;
  arreter: typeof arreterServeurWifi;
  etat: typeof etatServeurWifi;
  pousser: typeof majSnapshotWifi;
  pousserPartiel: typeof majPartielleSnapshotWifi;
  tirer: typeof tirerMutationsWifi;
  pontPresent: () => boolean;
}

const COMMANDES_HOTE: CommandesPartage = {
  demarrer: demarrerServeurWifi,
  arreter: arreterServeurWifi,
  etat: etatServeurWifi,
  pousser: majSnapshotWifi,
  pousserPartiel: majPartielleSnapshotWifi,
  tirer: tirerMutationsWifi,
  pontPresent: () => lirePont() !== undefined,
};

export interface OptionsPartagePrincipal {
  readonly base: BaseKorvex;
  /** The stored organisation settings merged over their defaults (or those on screen). */
  readonly lireStructure: () => Promise<Record<string, unknown>>;
  /** The team screen's invitation list, used only when none is stored. */
  readonly invitationsAffichees?: () => readonly Record<string, unknown>[];
  readonly commandes?: Partial<CommandesPartage>;
  /** Accounts changed on the server (a first access): the team screen reloads its list. */
  readonly surComptesMaj?: () => void;
  /** Invitation statuses changed on the server: the new list, already stored. */
  readonly surInvitationsMaj?: (invitations: Record<string, unknown>[]) => void;
  /** A phone's change was written: the dashboard recounts. */
  readonly surFichesAppliquees?: () => void;
  /**
   * Calls back after every write to the store of this page with the tables written (null when
   * not known); returns what stops it.
   */
  readonly surveillerStore?: (base: BaseKorvex, rappel: (tables: ReadonlySet<string> | null) => void) => () => void;
}

/** Every write made through the store's library in this page, whichever screen made it. */
function surveillerEcritures(base: BaseKorvex, rappel: (tables: ReadonlySet<string> | null) => void): () => void {
  const ecouteur = (parties: Readonly<Record<string, unknown>>) => rappel(tablesTouchees(parties, base.name));
  Dexie.on('storagemutated', ecouteur);
  return () => Dexie.on.storagemutated.unsubscribe(ecouteur);
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}

export class PartagePrincipal {
  private statutCourant: StatutServeurWifi = statutServeurParDefaut();
  private readonly ecouteurs = new Set<() => void>();
  private cycleEnCours = false;
  /** A device's change arrived during a cycle: pull again as soon as it ends. */
  private relancer = false;
  /** What the server holds from this page, or null when unknown (start, failure, stop). */
  private pousse: EtatPousse | null = null;
  /** While the store is watched: nothing was written since the last snapshot was built. */
  private storeInchange = false;
  private surveillance: (() => void) | null = null;
  /** Trusted only while the store is watched; rebuilt whole otherwise. */
  private readonly tablesSnapshot: TablesSnapshot;
  private readonly commandes: CommandesPartage;

  constructor(private readonly options: OptionsPartagePrincipal) {
    this.commandes = { ...COMMANDES_HOTE, ...options.commandes };
    this.tablesSnapshot = new TablesSnapshot((table) => fichesPartagees(options.base, table));
  }

  statut(): StatutServeurWifi {
    return this.statutCourant;
  }

  abonner(ecouteur: () => void): () => void {
    this.ecouteurs.add(ecouteur);
    return () => this.ecouteurs.delete(ecouteur);
  }

  private changerStatut(statut: StatutServeurWifi): void {
    this.statutCourant = statut;
    this.ecouteurs.forEach((f) => f());
  }

  /** At start: a reloaded interface learns that the host's server still runs, and feeds it. */
  async demarrer(): Promise<void> {
    if (!this.commandes.pontPresent()) return;
    this.changerStatut(await this.commandes.etat());
  }

  /** The snapshot as it stands: the members but the tables as text, and each table's records. */
  private async etatSnapshot(): Promise<{
    champs: SnapshotPartage;
    texteChamps: string;
    parties: Map<string, PartieTable>;
  }> {
    const { base } = this.options;
    if (this.surveillance === null) this.tablesSnapshot.oublier(null);
    const parties = await this.tablesSnapshot.parties();
    const champs = await champsSnapshot(
      base,
      await this.options.lireStructure(),
      this.options.invitationsAffichees?.() ?? [],
    );
    const texteChamps = membresChamps(champs)
      .filter(([cle]) => cle !== 'tables')
      .map(([, texte]) => texte)
      .join(',');
    return { champs, texteChamps, parties };
  }

  private actif(): boolean {
    return this.statutCourant.actif && this.commandes.pontPresent();
  }

  /**
   * Gives the server what changed since the last push, or the whole snapshot when it holds
   * nothing known from this page or refuses the changes. With `sautable`, nothing goes when
   * nothing changed.
   */
  private async pousser(sautable: boolean): Promise<void> {
    const { champs, texteChamps, parties } = await this.etatSnapshot();
    const precedent = this.pousse;
    this.pousse = null;
    if (precedent !== null) {
      const modifications = texteModifications(precedent, texteChamps, parties);
      if (modifications === '' && sautable) {
        this.pousse = precedent;
        return;
      }
      if (modifications !== null && modifications !== '') {
        try {
          await this.commandes.pousserPartiel(modifications);
          this.pousse = { champs: texteChamps, parties };
          return;
        } catch {
          // The server holds something else than this page thinks: it gets the whole snapshot.
        }
      }
    }
    await this.commandes.pousser(texteSnapshot(champs, texteTables(parties)));
    this.pousse = { champs: texteChamps, parties };
  }

  /** After a collaborator or an invitation was created: the server knows it at once. */
  async pousserMaintenant(): Promise<void> {
    if (!this.actif()) return;
    try {
      await this.pousser(false);
    } catch {
      // The next cycle pushes again.
    }
  }

  /** After a revocation: push first, so the server refuses that account, then pull. */
  async apresRevocation(): Promise<void> {
    await this.pousserMaintenant();
    await this.cycle();
  }

  /** One pull cycle; one at a time, and nothing unless the server runs in the host. */
  async cycle(): Promise<void> {
    if (this.cycleEnCours || !this.actif()) return;
    this.cycleEnCours = true;
    try {
      await this.cycleInterne();
    } catch {
      // Retried by the next tick.
    } finally {
      this.cycleEnCours = false;
    }
    if (this.relancer) {
      this.relancer = false;
      await this.cycle();
    }
  }

  /** The host says a device's change arrived: pull now, or right after the cycle under way. */
  tirerMaintenant(): void {
    if (this.cycleEnCours) this.relancer = true;
    else void this.cycle();
  }

  private async cycleInterne(): Promise<void> {
    const { base } = this.options;
    const tirage = await this.commandes.tirer();
    const mutations = Array.isArray(tirage.mutations) ? tirage.mutations : [];
    let appliquees = 0;
    for (const mutation of mutations) {
      // The server takes any table name; one the store does not have would stop the whole
      // cycle, and the changes pulled after it would be lost.
      if (typeof mutation?.table !== 'string' || !estTableModule(mutation.table)) continue;
      const utilisateur = texteOu(mutation.utilisateur, UTILISATEUR_WIFI_DEFAUT);
      // Applied only over the version the phone's change was made over: a record changed here
      // since (not yet pushed) is kept, and the phone's version waits in the conflicts.
      const provenance = { utilisateur, appareil: texteOu(mutation.device_label, APPAREIL_DEFAUT) };
      const version = versionBase(mutation.base_version);
      if (mutation.type === 'upsert' && estObjet(mutation.record)) {
        await enregistrerFicheSurVersion(base, mutation.table, mutation.record, utilisateur, version, { provenance });
        appliquees += 1;
      } else if (mutation.type === 'delete' && typeof mutation.id === 'string' && mutation.id !== '') {
        await supprimerFicheSurVersion(base, mutation.table, mutation.id, utilisateur, version, provenance);
        appliquees += 1;
      }
    }
    if (Array.isArray(tirage.comptes_maj) && tirage.comptes_maj.length > 0) {
      await base.comptes.bulkPut(tirage.comptes_maj.filter((c) => estObjet(c) && typeof c.id === 'string'));
      this.options.surComptesMaj?.();
    }
    if (Array.isArray(tirage.invitations_maj)) {
      await ecrireMeta(base, CLE_INVITATIONS, tirage.invitations_maj);
      this.options.surInvitationsMaj?.(tirage.invitations_maj);
    }
    if (appliquees > 0) this.options.surFichesAppliquees?.();
    this.changerStatut({
      ...this.statutCourant,
      sessions: Array.isArray(tirage.sessions) ? tirage.sessions : this.statutCourant.sessions,
      revision: typeof tirage.revision === 'number' ? tirage.revision : this.statutCourant.revision,
    });
    // With nothing pulled the server's copy is the one pushed last: building and pushing the
    // same text again would cost both processes a 5 MB read and parse every 2 seconds and raise
    // the revision for nothing.
    const rienTire = mutations.length === 0 && tirage.comptes_maj == null && tirage.invitations_maj == null;
    if (rienTire && this.storeInchange && this.pousse !== null) return;
    this.storeInchange = this.surveillance !== null;
    await this.pousser(rienTire);
  }

  /** The team screen's switch; the journal line names the signed-in user. */
  async basculer(utilisateur: string): Promise<Resultat<StatutServeurWifi>> {
    const { base } = this.options;
    try {
      if (this.statutCourant.actif) {
        this.pousse = null;
        await this.commandes.arreter();
        this.changerStatut(statutServeurParDefaut());
        await ajouterJournal(base, utilisateur, 'ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete');
        return succes(this.statutCourant, MESSAGES_PARTAGE.partageArrete);
      }
      const { champs, texteChamps, parties } = await this.etatSnapshot();
      this.pousse = null;
      const statut = await this.commandes.demarrer(texteSnapshot(champs, texteTables(parties)), PORT_WIFI_PAR_DEFAUT);
      this.pousse = { champs: texteChamps, parties };
      this.changerStatut(statut);
      await ajouterJournal(base, utilisateur, 'DEMARRAGE_WIFI_LOCAL', statut.url_base, 'actif');
      return succes(statut, MESSAGES_PARTAGE.partageActif(statut.url_base));
    } catch (erreur) {
      return echec(MESSAGES_PARTAGE.basculeImpossible(texteErreur(erreur)));
    }
  }

  /**
   * The 2-second cycle while sharing is on, and a pull as soon as the host says a device's change
   * arrived; returns what stops both.
   */
  lancerMinuterie(
    fenetre: Pick<
      Window,
      'setInterval' | 'clearInterval' | 'addEventListener' | 'removeEventListener'
    > = globalThis.window,
  ): () => void {
    this.surveillance?.();
    this.storeInchange = false;
    this.tablesSnapshot.oublier(null);
    this.surveillance = (this.options.surveillerStore ?? surveillerEcritures)(this.options.base, (tables) => {
      this.storeInchange = false;
      this.tablesSnapshot.oublier(tables);
    });
    const minuterie = fenetre.setInterval(() => void this.cycle(), PERIODE_CYCLE_MS);
    const surMutation = () => this.tirerMaintenant();
    fenetre.addEventListener(EVENEMENT_MUTATION_WIFI, surMutation);
    return () => {
      fenetre.clearInterval(minuterie);
      fenetre.removeEventListener(EVENEMENT_MUTATION_WIFI, surMutation);
      this.surveillance?.();
      this.surveillance = null;
      this.storeInchange = false;
    };
  }
}
