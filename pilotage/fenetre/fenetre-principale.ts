// The desktop window as the principal device of a sharing test: what its owner does on screen,
// through WebDriver, and what its store holds, read in its page.
import { attendre, type Session } from './pilote';

export type Strategie = 'css selector' | 'xpath';

export interface FicheStockee {
  id: string;
  nom_complet?: string;
  telephone?: string;
  quartier_adresse?: string;
  version_enregistrement?: number;
}

export interface LigneJournalStockee {
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
}

export interface StorePrincipal {
  fiches: FicheStockee[];
  journal: LigneJournalStockee[];
}

export interface EtatServeurWifi {
  actif: boolean;
  port: number;
  url_base: string;
  revision: number;
}

export const parTestId = (testId: string) => `[data-testid="${testId}"]`;

/** The name the database is opened under by the application. */
const NOM_BASE = 'korvex_com_korvex_siphonix';

export function fenetrePrincipale(session: Session) {
  const trouver = async (valeur: string, strategie: Strategie = 'css selector'): Promise<string | undefined> => {
    try {
      const element = await session.commande<Record<string, string>>('POST', '/element', {
        using: strategie,
        value: valeur,
      });
      return Object.values(element)[0];
    } catch {
      return undefined;
    }
  };
  const element = (selecteur: string, strategie: Strategie = 'css selector') =>
    attendre(`élément ${selecteur} dans la fenêtre`, () => trouver(selecteur, strategie));

  const f = {
    element,
    async cliquer(selecteur: string, strategie: Strategie = 'css selector'): Promise<void> {
      await session.commande('POST', `/element/${await element(selecteur, strategie)}/click`, {});
    },
    async saisir(selecteur: string, texte: string): Promise<void> {
      const id = await element(selecteur);
      await session.commande('POST', `/element/${id}/clear`, {});
      await session.commande('POST', `/element/${id}/value`, { text: texte });
    },
    async texte(selecteur: string): Promise<string> {
      return session.commande<string>('GET', `/element/${await element(selecteur)}/text`);
    },
    async texteSiPresent(selecteur: string): Promise<string> {
      const id = await trouver(selecteur);
      return id === undefined ? '' : session.commande<string>('GET', `/element/${id}/text`).catch(() => '');
    },
    /** Waits until the element's text passes the test; returns that text. */
    attendreTexte(selecteur: string, accepte: (t: string) => boolean): Promise<string> {
      return attendre(`texte de ${selecteur}`, async () => {
        const id = await trouver(selecteur);
        if (id === undefined) return undefined;
        const t = await session.commande<string>('GET', `/element/${id}/text`).catch(() => '');
        return accepte(t) ? t : undefined;
      });
    },
    /** One module table and the journal in writing order. */
    lireStore(table: string): Promise<StorePrincipal> {
      return session.script(
        `const base = await new Promise((ok, ko) => {
           const r = indexedDB.open(arguments[1]);
           r.onsuccess = () => ok(r.result); r.onerror = () => ko(r.error);
         });
         const tout = (nom) => new Promise((ok, ko) => {
           const q = base.transaction(nom).objectStore(nom).getAll();
           q.onsuccess = () => ok(q.result); q.onerror = () => ko(q.error);
         });
         try {
           const journal = (await tout('journal')).sort((a, b) => a.horodatage.localeCompare(b.horodatage));
           return { fiches: await tout(arguments[0]), journal };
         }
         finally { base.close(); }`,
        table,
        NOM_BASE,
      );
    },
    /** One record found by an indexed field, without reading the whole table. */
    lireParIndex(table: string, index: string, valeur: string): Promise<FicheStockee | null> {
      return session.script(
        `const base = await new Promise((ok, ko) => {
           const r = indexedDB.open(arguments[3]);
           r.onsuccess = () => ok(r.result); r.onerror = () => ko(r.error);
         });
         try {
           return await new Promise((ok, ko) => {
             const q = base.transaction(arguments[0]).objectStore(arguments[0]).index(arguments[1]).get(arguments[2]);
             q.onsuccess = () => ok(q.result ?? null); q.onerror = () => ko(q.error);
           });
         } finally { base.close(); }`,
        table,
        index,
        valeur,
        NOM_BASE,
      );
    },
    async etatServeur(): Promise<EtatServeurWifi> {
      const brut = await session.script<string>(`return await window.korvexHote.invoke('etat_serveur_wifi', {});`);
      return JSON.parse(brut) as EtatServeurWifi;
    },
    /** The team screen's toggle, then its badge. */
    async basculerPartage(actif: boolean): Promise<void> {
      await f.cliquer(parTestId('btn-toggle-wifi'));
      await f.attendreTexte(parTestId('badge-serveur-wifi'), (t) =>
        actif ? t.startsWith('Actif · ') : t === 'Serveur Wi-Fi arrêté',
      );
    },
    /** First start: the owner's account, then the dashboard. */
    async creerProprietaire(identifiant: string, pin: string): Promise<void> {
      await f.saisir(parTestId('champ-identifiant'), identifiant);
      await f.saisir(parTestId('champ-pin'), pin);
      await f.saisir(parTestId('champ-pin-confirmation'), pin);
      await f.cliquer(parTestId('bouton-creer-proprietaire'));
      await element(parTestId('kpi-total-fiches'));
    },
    /** On the team screen: a collaborator and its invitation; returns the code shown. */
    async creerCollaborateur(c: { nom: string; identifiant: string; mdp: string; pin: string; role: string }) {
      await f.saisir(parTestId('collab-nom'), c.nom);
      await f.saisir(parTestId('collab-id'), c.identifiant);
      await f.saisir(parTestId('collab-mdp'), c.mdp);
      await f.saisir(parTestId('collab-mdp-confirmation'), c.mdp);
      await f.saisir(parTestId('collab-pin'), c.pin);
      await f.saisir(parTestId('collab-pin-confirmation'), c.pin);
      await f.cliquer(`select[data-testid="collab-role"] option[value="${c.role}"]`);
      const avant = await f.texteSiPresent(parTestId('message-equipe'));
      await f.cliquer(parTestId('btn-creer-collab'));
      const message = await f.attendreTexte(
        parTestId('message-equipe'),
        (t) => t !== avant && /Invitation \d{6} valable/.test(t),
      );
      return /Invitation (\d{6}) valable/.exec(message)?.[1] ?? '';
    },
    /** The displayed invitation's link, once it carries the server's address. */
    async lienInvitation(urlBase: string): Promise<URL> {
      const t = await f.attendreTexte(parTestId('lien-invitation-genere'), (x) => x.includes(urlBase));
      return new URL(t.replace(/^.*?(http:\/\/\S+).*$/s, '$1'));
    },
  };
  return f;
}
