// The secondary device's calls to the principal's sharing server, all to the page's own origin.
// Every answer becomes a plain value; a network failure is a value too.
import { nouveauSel } from '../access/empreinte';
import { calculerEmpreintes, type Hacheur } from './empreintes';
import type { Enregistrement, MutationNumerotee } from '../mutation';
import {
  lecteurParTravailleur,
  lireCorps,
  lireSnapshotAvec,
  objet,
  texteOu,
  type CorpsJson,
  type LecteurSnapshot,
  type Recuperateur,
  type ReponseSnapshot,
  type TravailleurSnapshot,
} from './lecture-snapshot';
import { MESSAGES_PARTAGE } from './messages';
import { effacer, ecrireTexte, type Stockages } from './stockage-navigateur';

export const CLE_JETON_SECONDAIRE = 'korvex-wifi-secondary-token';

export type { ComptePublic, CorpsJson, Recuperateur, ReponseSnapshot } from './lecture-snapshot';

export type ReponseInfo =
  | { readonly joint: false }
  | { readonly joint: true; readonly statut: number; readonly json: boolean; readonly corps: CorpsJson | null };

/** An answer read as JSON, or `joint` false when the server could not be reached or read. */
export type Appel = { readonly joint: true; readonly corps: CorpsJson } | { readonly joint: false };

export interface ReponseEnvoi {
  ok: boolean;
  revoque?: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  current?: Enregistrement;
  record?: Enregistrement;
  revision?: number;
  idempotent?: boolean;
  erreur?: string;
}

export interface DemandeConnexion {
  readonly identifiant: string;
  readonly selHex: string;
  readonly pin: string;
  readonly motDePasse: string;
  readonly codeInvite: string;
  readonly nouveauPin: string;
  readonly nouveauMotDePasse: string;
  readonly libelleAppareil: string;
}

export interface OptionsClient {
  /** Prefix of every address: empty in the browser (the page's own origin). */
  readonly origine?: string;
  readonly recuperer?: Recuperateur;
  readonly stockages: Stockages;
  readonly hacheur?: Hacheur;
  /**
   * The worker that reads the snapshot off the page's thread. By default one is made when the
   * browser has workers and no `recuperer` was given; without it the page reads it itself.
   */
  readonly creerTravailleurSnapshot?: () => TravailleurSnapshot;
}

function travailleurDeLaPage(): (() => TravailleurSnapshot) | undefined {
  if (typeof globalThis.Worker !== 'function') return undefined;
  return () => new Worker(new URL('./snapshot.worker.ts', import.meta.url), { type: 'module' }) as TravailleurSnapshot;
}

export interface ClientWifi {
  info(): Promise<ReponseInfo>;
  rejoindre(code: string, libelleAppareil: string): Promise<Appel>;
  sel(identifiant: string): Promise<Appel>;
  connexion(demande: DemandeConnexion): Promise<Appel>;
  lireSnapshot(token: string, etiquetteConnue?: string): Promise<ReponseSnapshot>;
  envoyerMutation(token: string, mutation: MutationNumerotee, force?: boolean): Promise<ReponseEnvoi>;
  deconnexion(token: string): Promise<void>;
}

export function creerClientWifi(options: OptionsClient): ClientWifi {
  const origine = options.origine ?? '';
  const recuperer: Recuperateur = options.recuperer ?? ((adresse, init) => globalThis.fetch(adresse, init));
  const surPlace: LecteurSnapshot = (adresse, entetes) => lireSnapshotAvec(recuperer, adresse, entetes);
  const creerTravailleur =
    options.creerTravailleurSnapshot ?? (options.recuperer === undefined ? travailleurDeLaPage() : undefined);
  const lecteurSnapshot = creerTravailleur ? lecteurParTravailleur(creerTravailleur, surPlace) : surPlace;
  const jsonEnvoye = (corps: unknown, token?: string): RequestInit => ({
    method: 'POST',
    headers: {
      'Content-Type': 'application/json',
      ...(token === undefined ? {} : { Authorization: `Bearer ${token}` }),
    },
    body: JSON.stringify(corps),
  });

  async function appeler(chemin: string, init: RequestInit): Promise<Appel> {
    try {
      const corps = await lireCorps(await recuperer(`${origine}${chemin}`, init));
      return corps === null ? { joint: false } : { joint: true, corps };
    } catch {
      return { joint: false };
    }
  }

  return {
    async info() {
      try {
        const reponse = await recuperer(`${origine}/api/wifi/info`, {
          headers: { Accept: 'application/json' },
          cache: 'no-store',
        });
        const json = (reponse.headers.get('Content-Type') ?? '').includes('application/json');
        return { joint: true, statut: reponse.status, json, corps: json ? await lireCorps(reponse) : null };
      } catch {
        return { joint: false };
      }
    },

    rejoindre(code, libelleAppareil) {
      return appeler('/api/wifi/rejoindre', jsonEnvoye({ code: code.trim(), device_label: libelleAppareil }));
    },

    sel(identifiant) {
      const nom = encodeURIComponent(identifiant.trim().toLowerCase());
      return appeler(`/api/wifi/salt?identifiant=${nom}`, { cache: 'no-store' });
    },

    async connexion(demande) {
      const corps = await construireConnexion(demande, options.hacheur);
      const appel = await appeler('/api/wifi/login', jsonEnvoye(corps));
      if (appel.joint && appel.corps.ok === true && typeof appel.corps.token === 'string') {
        ecrireTexte(options.stockages.session, CLE_JETON_SECONDAIRE, appel.corps.token);
      }
      return appel;
    },

    lireSnapshot(token, etiquetteConnue) {
      const entetes: Record<string, string> = { Authorization: `Bearer ${token}`, Accept: 'application/json' };
      // The server answers 304 without the tables when its content still has the validator it
      // gave last time; a server that does not know validators simply sends them.
      if (etiquetteConnue !== undefined) entetes['If-None-Match'] = etiquetteConnue;
      return lecteurSnapshot(`${origine}/api/wifi/snapshot`, entetes);
    },

    async envoyerMutation(token, mutation, force = false) {
      let reponse: Response;
      try {
        reponse = await recuperer(`${origine}/api/wifi/mutate`, jsonEnvoye({ ...mutation, force }, token));
      } catch {
        return horsLigne();
      }
      const corps = await lireCorps(reponse);
      switch (reponse.status) {
        case 401:
          return {
            ok: false,
            revoque: true,
            erreur: texteOu(corps?.erreur, MESSAGES_PARTAGE.sessionRevoqueeOuExpiree),
          };
        case 403:
          return { ok: false, erreur: texteOu(corps?.erreur, MESSAGES_PARTAGE.actionRefuseeRole) };
        case 409:
          return {
            ok: false,
            conflit: true,
            current: objet(corps?.current) ?? undefined,
            revision: typeof corps?.revision === 'number' ? corps.revision : undefined,
            erreur: texteOu(corps?.erreur, MESSAGES_PARTAGE.conflitVersion),
          };
        default:
          if (corps === null) return horsLigne();
          return { ...corps, ok: corps.ok === true } as ReponseEnvoi;
      }
    },

    async deconnexion(token) {
      effacer(options.stockages.session, CLE_JETON_SECONDAIRE);
      try {
        await recuperer(`${origine}/api/wifi/logout`, {
          method: 'POST',
          headers: { Authorization: `Bearer ${token}` },
        });
      } catch {
        // The server forgets idle sessions on its own after five minutes.
      }
    },
  };
}

function horsLigne(): ReponseEnvoi {
  return { ok: false, horsLigne: true, erreur: MESSAGES_PARTAGE.horsLigneEnAttente };
}

/**
 * The login body: hashes of the PIN and password with the account's salt and, on first access,
 * a new salt with the new PIN and password. All hashes are computed at once.
 */
export async function construireConnexion(demande: DemandeConnexion, hacheur?: Hacheur): Promise<CorpsJson> {
  const personnalise = /^[0-9]{6}$/.test(demande.nouveauPin);
  const nouveauSelHex = personnalise ? nouveauSel() : '';
  const avecNouveauMdp = personnalise && demande.nouveauMotDePasse.length >= 6;
  const demandes = [
    { secret: demande.pin, selHex: demande.selHex },
    ...(demande.motDePasse !== '' ? [{ secret: demande.motDePasse, selHex: demande.selHex }] : []),
    ...(personnalise ? [{ secret: demande.nouveauPin, selHex: nouveauSelHex }] : []),
    ...(avecNouveauMdp ? [{ secret: demande.nouveauMotDePasse, selHex: nouveauSelHex }] : []),
  ];
  const empreintes = await calculerEmpreintes(demandes, hacheur);
  const suivante = (() => {
    let i = 0;
    return () => empreintes[i++];
  })();
  const pinHash = suivante();
  const motDePasseHash = demande.motDePasse !== '' ? suivante() : '';
  const nouveauPinHash = personnalise ? suivante() : '';
  const nouveauMdpHash = avecNouveauMdp ? suivante() : '';
  return {
    identifiant: demande.identifiant.trim().toLowerCase(),
    pin_hash_hex: pinHash,
    mot_de_passe_hash_hex: motDePasseHash,
    code_invite: demande.codeInvite,
    nouveau_sel_hex: nouveauSelHex,
    nouveau_pin_hash_hex: nouveauPinHash,
    nouveau_mdp_hash_hex: nouveauMdpHash,
    device_label: demande.libelleAppareil,
  };
}
