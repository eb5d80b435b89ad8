// A secondary device: its session with the principal's server, the tables it shows, the
// Mutations it sends or queues, its conflicts, its polling and its inactivity. One object per
// page; screens read its state through `lire` and `abonner`.
import { TABLES_MODULES } from '../engine/definitions/modules';
import type { Enregistrement, Mutation, MutationNumerotee, ReponseMutation } from '../mutation';
import { echec, succes, type Resultat } from '../resultat';
import { uuidV4 } from '../engine/stockage/uuid';
import { CLE_JETON_SECONDAIRE, type ClientWifi, type ComptePublic, type CorpsJson } from './client-wifi';
import { ajouterConflits, ecrireConflits, lireConflits, retirerConflit, type ConflitWifi } from './conflits-wifi';
import { ajouterALaFile, ecrireFile, lireFile, retirerUpsertsDe, superposerFile, type Tables } from './file-hors-ligne';
import { MESSAGES_PARTAGE } from './messages';
import { ecrireTexte, effacer, lireListe, lireTexte, type Stockages } from './stockage-navigateur';

export const CLE_REFUS_WIFI = 'korvex-wifi-operations-refusees';
const MAX_REFUS = 20;
export const PERIODE_SONDAGE_MS = 4_000;
export const PERIODE_INACTIVITE_MS = 15_000;
export const LIMITE_INACTIVITE_MS = 300_000;

/** A queued operation the server refused while the queue was sent: dropped, but shown. */
export interface RefusWifi {
  op_uuid: string;
  type: 'upsert' | 'delete';
  table: string;
  id: string;
  erreur: string;
  le: string;
}

export interface EtatSecondaire {
  readonly token: string;
  readonly compte: ComptePublic | null;
  readonly structure: CorpsJson | null;
  /** The server's module tables with the offline queue laid over them. */
  readonly tables: Tables;
  readonly enLigne: boolean;
  readonly file: readonly MutationNumerotee[];
  readonly conflits: readonly ConflitWifi[];
  readonly refus: readonly RefusWifi[];
  /** The error line the join screen starts with. */
  readonly messageRejoindre: string;
}

export interface OptionsSecondaire {
  readonly client: ClientWifi;
  readonly stockages: Stockages;
  readonly maintenant?: () => number;
  /** The organisation settings received, merged over their defaults. */
  readonly fusionnerStructure?: (structure: CorpsJson) => CorpsJson;
}

function estRefus(valeur: unknown): valeur is RefusWifi {
  const r = valeur as Record<string, unknown> | null;
  return typeof r === 'object' && r !== null && typeof r.op_uuid === 'string' && typeof r.erreur === 'string';
}

function versionDe(enregistrement: Enregistrement): number | undefined {
  const v = enregistrement.version_enregistrement;
  return typeof v === 'number' && Number.isInteger(v) && v >= 0 ? v : undefined;
}

export class AppareilSecondaire {
  private etat: EtatSecondaire;
  private readonly ecouteurs = new Set<() => void>();
  private tablesServeur: Tables = {};
  /** The validator of the tables held, for the server's 304. */
  private etiquette: string | undefined;
  private tacheEnCours: Promise<void> | null = null;
  private rafraichirEnsuite = false;
  private derniereActivite: number;
  private cacheeDepuis: number | null = null;

  constructor(private readonly options: OptionsSecondaire) {
    const { local } = options.stockages;
    this.derniereActivite = this.maintenant();
    this.etat = {
      token: '',
      compte: null,
      structure: null,
      tables: {},
      enLigne: true,
      file: lireFile(local),
      conflits: lireConflits(local),
      refus: lireListe(local, CLE_REFUS_WIFI).filter(estRefus),
      messageRejoindre: '',
    };
  }

  lire(): EtatSecondaire {
    return this.etat;
  }

  abonner(ecouteur: () => void): () => void {
    this.ecouteurs.add(ecouteur);
    return () => this.ecouteurs.delete(ecouteur);
  }

  private maintenant(): number {
    return this.options.maintenant?.() ?? Date.now();
  }

  // The tables are rebuilt only when the queue or the server's tables moved, so a screen that
  // memoises on them does not redo its work at every poll.
  private changer(modifs: Partial<EtatSecondaire>, recalculerTables = modifs.file !== undefined): void {
    const suivant = { ...this.etat, ...modifs };
    if (modifs.file !== undefined) ecrireFile(this.options.stockages.local, suivant.file);
    if (recalculerTables) suivant.tables = suivant.compte ? this.tablesAffichees(suivant.file) : {};
    if (modifs.conflits !== undefined) ecrireConflits(this.options.stockages.local, suivant.conflits);
    if (modifs.refus !== undefined) {
      ecrireTexte(this.options.stockages.local, CLE_REFUS_WIFI, JSON.stringify(suivant.refus));
    }
    this.etat = suivant;
    this.ecouteurs.forEach((f) => f());
  }

  private tablesAffichees(file: readonly MutationNumerotee[]): Tables {
    const tables: Tables = {};
    for (const table of TABLES_MODULES) tables[table] = this.tablesServeur[table] ?? [];
    return superposerFile(tables, file);
  }

  /** Back to the join screen; the queue and the conflicts stay with the browser. */
  private oublierSession(message: string): void {
    effacer(this.options.stockages.session, CLE_JETON_SECONDAIRE);
    this.tablesServeur = {};
    this.etiquette = undefined;
    this.changer({ token: '', compte: null, structure: null, tables: {}, messageRejoindre: message });
  }

  private prendreStructure(structure: CorpsJson): CorpsJson {
    return this.options.fusionnerStructure ? this.options.fusionnerStructure(structure) : structure;
  }

  /** Start of the page: a token kept by this tab opens the session again. */
  async demarrer(): Promise<void> {
    const token = lireTexte(this.options.stockages.session, CLE_JETON_SECONDAIRE);
    if (token === null || token === '') return;
    const reponse = await this.options.client.lireSnapshot(token);
    if (reponse.ok && !reponse.inchange && Object.keys(reponse.compte).length > 0) {
      this.tablesServeur = reponse.tables;
      this.etiquette = reponse.etiquette;
      this.derniereActivite = this.maintenant();
      this.changer({ token, compte: reponse.compte, structure: this.prendreStructure(reponse.structure) }, true);
      return;
    }
    this.oublierSession(reponse.ok ? '' : reponse.erreur);
  }

  /** After a successful login answer: connected, then one refresh at once. */
  connecte(reponse: { token: string; compte: ComptePublic; structure?: CorpsJson }): Promise<void> {
    this.derniereActivite = this.maintenant();
    this.changer(
      {
        token: reponse.token,
        compte: reponse.compte,
        structure: this.prendreStructure(reponse.structure ?? {}),
        messageRejoindre: '',
      },
      true,
    );
    return this.demanderRafraichissement();
  }

  // One flush or refresh at a time: a tick that finds one running does nothing, and a
  // refresh asked meanwhile runs once right after.
  private exclusif(tache: () => Promise<void>): Promise<void> {
    if (this.tacheEnCours) return this.tacheEnCours;
    const enCours = (async () => {
      try {
        await tache();
        while (this.rafraichirEnsuite) {
          this.rafraichirEnsuite = false;
          await this.rafraichirInterne();
        }
      } finally {
        this.tacheEnCours = null;
      }
    })();
    this.tacheEnCours = enCours;
    return enCours;
  }

  private demanderRafraichissement(): Promise<void> {
    if (this.tacheEnCours) {
      this.rafraichirEnsuite = true;
      return this.tacheEnCours;
    }
    return this.exclusif(() => this.rafraichirInterne());
  }

  rafraichir(): Promise<void> {
    return this.demanderRafraichissement();
  }

  /** The 4-second tick and the "Synchroniser" button: flush when something waits, else refresh. */
  synchroniser(): Promise<void> {
    if (!this.etat.token || !this.etat.compte) return Promise.resolve();
    return this.exclusif(() => (this.etat.file.length > 0 ? this.viderInterne() : this.rafraichirInterne()));
  }

  private async rafraichirInterne(): Promise<void> {
    const token = this.etat.token;
    if (!token) return;
    const reponse = await this.options.client.lireSnapshot(token, this.etiquette);
    if (token !== this.etat.token) return; // signed out meanwhile
    if (!reponse.ok) {
      if (reponse.revoque) this.oublierSession(reponse.erreur || MESSAGES_PARTAGE.sessionRevoqueeRafraichissement);
      else this.changer({ enLigne: false });
      return;
    }
    if (reponse.inchange) {
      this.changer({ enLigne: true });
      return;
    }
    this.tablesServeur = reponse.tables;
    this.etiquette = reponse.etiquette;
    this.changer({ enLigne: true, compte: reponse.compte, structure: this.prendreStructure(reponse.structure) }, true);
  }

  private async viderInterne(): Promise<void> {
    const token = this.etat.token;
    const file = this.etat.file;
    if (!token || file.length === 0) return;
    const envoyees = new Set<MutationNumerotee>();
    const conflits: ConflitWifi[] = [];
    const refus: RefusWifi[] = [];
    let coupure = false;
    for (const entree of file) {
      const reponse = await this.options.client.envoyerMutation(token, entree, false);
      if (reponse.revoque) {
        this.oublierSession(reponse.erreur || MESSAGES_PARTAGE.sessionRevoqueeOuExpiree);
        return;
      }
      if (reponse.horsLigne) {
        coupure = true;
        break;
      }
      // A queue written by an older page may hold an upsert without its record.
      const local = entree.type === 'upsert' ? (entree.record as Enregistrement | undefined) : undefined;
      if (reponse.conflit && reponse.current && local) {
        conflits.push({
          id: String(local.id ?? ''),
          table: entree.table,
          local,
          distant: reponse.current,
          source: 'wifi',
        });
      } else if (!reponse.ok) {
        refus.push({
          op_uuid: entree.op_uuid,
          type: entree.type,
          table: entree.table,
          id: String(entree.type === 'delete' ? entree.id : (local?.id ?? '')),
          erreur: reponse.erreur || MESSAGES_PARTAGE.actionRefuseeMaitre,
          le: new Date(this.maintenant()).toISOString(),
        });
      }
      envoyees.add(entree);
    }
    // Entries queued while the queue was being sent are new objects: they stay.
    this.changer({
      file: this.etat.file.filter((m) => !envoyees.has(m)),
      conflits: conflits.length > 0 ? ajouterConflits(this.etat.conflits, conflits) : this.etat.conflits,
      refus: refus.length > 0 ? [...this.etat.refus, ...refus].slice(-MAX_REFUS) : this.etat.refus,
      ...(coupure ? { enLigne: false } : {}),
    });
    if (!coupure) await this.rafraichirInterne();
  }

  /** The module screen's writer on a secondary device: one save or delete. */
  async envoyer<R extends Enregistrement>(demande: Mutation<R>): Promise<ReponseMutation<R>> {
    const token = this.etat.token;
    if (!token) return echec(MESSAGES_PARTAGE.sessionNonActive);
    const opUuid = demande.type === 'upsert' ? demande.record.op_uuid : undefined;
    const numero = typeof opUuid === 'string' && opUuid !== '' ? opUuid : uuidV4();
    const creeLe = new Date(this.maintenant()).toISOString();
    const mutation: MutationNumerotee =
      demande.type === 'upsert'
        ? {
            op_uuid: numero,
            type: 'upsert',
            table: demande.table,
            record: demande.record,
            ...(demande.base_version !== undefined ? { base_version: demande.base_version } : {}),
            cree_le: creeLe,
          }
        : { op_uuid: numero, type: 'delete', table: demande.table, id: demande.id, cree_le: creeLe };
    const reponse = await this.options.client.envoyerMutation(token, mutation, false);
    if (reponse.revoque) {
      const message = reponse.erreur || MESSAGES_PARTAGE.sessionRevoqueeParProprietaire;
      this.oublierSession(message);
      return echec(message);
    }
    if (reponse.horsLigne) {
      this.changer({ enLigne: false, file: ajouterALaFile(this.etat.file, mutation) });
      return {
        ...succes(demande.type === 'upsert' ? demande.record : undefined, MESSAGES_PARTAGE.horsLigneBrouillon),
        horsLigne: true,
      };
    }
    if (reponse.conflit && reponse.current && demande.type === 'upsert') {
      const conflit: ConflitWifi = {
        id: String(demande.record.id ?? ''),
        table: demande.table,
        local: demande.record,
        distant: reponse.current,
        source: 'wifi',
      };
      this.changer({ conflits: ajouterConflits(this.etat.conflits, [conflit]) });
      return { ...echec(MESSAGES_PARTAGE.conflitDetecte), conflit: true };
    }
    if (reponse.ok) {
      this.changer({ enLigne: true });
      void this.demanderRafraichissement();
      // The server's copy of the record sent: the same shape, with the fields it set.
      return succes((reponse.record as R | undefined) ?? (demande.type === 'upsert' ? demande.record : undefined));
    }
    return echec(reponse.erreur || MESSAGES_PARTAGE.actionRefuseeMaitre);
  }

  /**
   * The conflict dialog's choice. Keeping the local version sends it forced; if that send does
   * not go through, the conflict stays so the user's version is not lost.
   */
  async deciderConflit(conflit: ConflitWifi, choix: 'local' | 'distant'): Promise<Resultat<undefined>> {
    if (choix === 'local') {
      const token = this.etat.token;
      if (!token) return echec(MESSAGES_PARTAGE.sessionNonActive);
      const base = versionDe(conflit.distant);
      const reponse = await this.options.client.envoyerMutation(
        token,
        {
          op_uuid: uuidV4(),
          type: 'upsert',
          table: conflit.table,
          record: conflit.local,
          ...(base !== undefined ? { base_version: base } : {}),
          cree_le: new Date(this.maintenant()).toISOString(),
        },
        true,
      );
      if (reponse.revoque) {
        this.oublierSession(reponse.erreur || MESSAGES_PARTAGE.sessionRevoqueeOuExpiree);
        return echec(reponse.erreur || MESSAGES_PARTAGE.sessionRevoqueeOuExpiree);
      }
      if (reponse.horsLigne) {
        this.changer({ enLigne: false });
        return echec(MESSAGES_PARTAGE.choixLocalHorsLigne);
      }
      if (!reponse.ok) return echec(reponse.erreur || MESSAGES_PARTAGE.actionRefuseeMaitre);
    }
    this.changer({
      file: retirerUpsertsDe(this.etat.file, conflit.table, conflit.id),
      conflits: retirerConflit(this.etat.conflits, conflit.table, conflit.id),
    });
    await this.demanderRafraichissement();
    return succes(undefined);
  }

  effacerRefus(): void {
    this.changer({ refus: [] });
  }

  async deconnecter(message: string = MESSAGES_PARTAGE.deconnecte): Promise<void> {
    const token = this.etat.token;
    if (token) await this.options.client.deconnexion(token);
    this.oublierSession(message);
  }

  noterActivite(): void {
    this.derniereActivite = this.maintenant();
  }

  /** The 15-second check: five minutes without a press or a key closes the session. */
  async verifierInactivite(): Promise<void> {
    if (!this.etat.token) return;
    if (this.maintenant() - this.derniereActivite >= LIMITE_INACTIVITE_MS) {
      await this.deconnecter(MESSAGES_PARTAGE.inactiviteExpiree);
    }
  }

  pageCachee(): void {
    this.cacheeDepuis = this.maintenant();
  }

  async pageVisible(): Promise<void> {
    const depuis = this.cacheeDepuis;
    this.cacheeDepuis = null;
    if (depuis !== null && this.etat.token && this.maintenant() - depuis >= LIMITE_INACTIVITE_MS) {
      await this.deconnecter(MESSAGES_PARTAGE.inactiviteFermee);
    }
  }

  /** Polling, the inactivity check and the activity listeners; returns what stops them. */
  lancerMinuteries(fenetre: Window = globalThis.window): () => void {
    const sondage = fenetre.setInterval(() => void this.synchroniser(), PERIODE_SONDAGE_MS);
    const inactivite = fenetre.setInterval(() => void this.verifierInactivite(), PERIODE_INACTIVITE_MS);
    const activite = () => this.noterActivite();
    const visibilite = () => {
      if (fenetre.document.visibilityState === 'hidden') this.pageCachee();
      else void this.pageVisible();
    };
    fenetre.addEventListener('pointerdown', activite, true);
    fenetre.addEventListener('keydown', activite, true);
    fenetre.document.addEventListener('visibilitychange', visibilite);
    return () => {
      fenetre.clearInterval(sondage);
      fenetre.clearInterval(inactivite);
      fenetre.removeEventListener('pointerdown', activite, true);
      fenetre.removeEventListener('keydown', activite, true);
      fenetre.document.removeEventListener('visibilitychange', visibilite);
    };
  }
}
