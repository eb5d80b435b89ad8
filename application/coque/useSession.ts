// Start-up and the connected account: accounts read once, the session restored or the lock
// screen shown, the organisation settings, the record counts, and the theme of the account.
import { useCallback, useEffect, useRef, useState } from 'react';
import { creerCompteProprietaire, compteDeSession, comptePreselectionne, type Compte } from '../access/compte';
import { MESSAGES_ACCES, RAISONS_VERROUILLAGE } from '../access/messages';
import { echec, succes, texteErreur, type Resultat } from '../resultat';
import { effacerSessionUid, ecrireSessionUid, lireSessionUid } from '../access/session';
import { PARAMETRES_DEFAUT, type OrganisationSettings } from '../documents/parametres-organisation';
import type { DepotCoque } from './depot-coque';
import { appliquerTheme, themeAppareil, themeCompte, themeInverse, type Theme } from './theme';

interface Verrou {
  readonly verrouille: boolean;
  readonly raison: string;
}

export interface Session {
  pret: boolean;
  comptes: readonly Compte[];
  compte: Compte | null;
  verrou: Verrou;
  structure: OrganisationSettings;
  compteurs: Readonly<Record<string, number>>;
  /** Report figures of the dashboard's cards, read with the counts. */
  totaux: Readonly<Record<string, number>>;
  theme: Theme;
  derniereActivite: React.RefObject<number>;
  rafraichirCompteurs(): Promise<void>;
  connecter(compte: Compte): void;
  verrouiller(raison: string): void;
  basculerTheme(): void;
  /** The settings the running application uses from now on. */
  remplacerStructure(structure: OrganisationSettings): void;
  creerProprietaire(identifiant: string, pin: string, structure: OrganisationSettings): Promise<Resultat<Compte>>;
}

/** `surConnexion` runs each time an account connects (the shell resets or resumes its navigation). */
export function useSession(depot: DepotCoque, surConnexion: (compte: Compte) => void): Session {
  const [pret, setPret] = useState(false);
  const [comptes, setComptes] = useState<readonly Compte[]>([]);
  const [compte, setCompte] = useState<Compte | null>(null);
  const [verrou, setVerrou] = useState<Verrou>({ verrouille: false, raison: '' });
  const [structure, setStructure] = useState<OrganisationSettings>(PARAMETRES_DEFAUT);
  const [compteurs, setCompteurs] = useState<Readonly<Record<string, number>>>({});
  const [totaux, setTotaux] = useState<Readonly<Record<string, number>>>({});
  const [theme, setTheme] = useState<Theme>(themeAppareil);
  const derniereActivite = useRef(Date.now());
  const rappelConnexion = useRef(surConnexion);
  rappelConnexion.current = surConnexion;

  const rafraichirCompteurs = useCallback(async () => {
    const [comptes, figures] = await Promise.all([depot.compterFiches(), depot.totauxAccueil?.() ?? {}]);
    setCompteurs(comptes);
    setTotaux(figures);
  }, [depot]);

  // The theme and form density follow the account that connects.
  const connecter = useCallback((c: Compte) => {
    ecrireSessionUid(c.id);
    derniereActivite.current = Date.now();
    setCompte(c);
    setVerrou({ verrouille: false, raison: '' });
    const themeDuCompte = themeCompte(c.id);
    setTheme(themeDuCompte);
    appliquerTheme(themeDuCompte, c.id);
    rappelConnexion.current(c);
  }, []);

  const verrouiller = useCallback((raison: string) => {
    effacerSessionUid();
    setVerrou({ verrouille: true, raison });
  }, []);

  // Start-up, once.
  const demarre = useRef(false);
  useEffect(() => {
    if (demarre.current) return;
    demarre.current = true;
    void (async () => {
      const lus = await depot.listerComptes();
      setComptes(lus);
      if (lus.length > 0) {
        const deSession = compteDeSession(lus, lireSessionUid());
        if (deSession !== undefined) connecter(deSession);
        else {
          setCompte(comptePreselectionne(lus) ?? null);
          setVerrou({ verrouille: true, raison: RAISONS_VERROUILLAGE.demarrage });
        }
      }
      setStructure(await depot.lireStructure());
      await rafraichirCompteurs();
      setPret(true);
    })();
  }, [depot, connecter, rafraichirCompteurs]);

  const connecte = compte !== null && !verrou.verrouille;
  const basculerTheme = () => {
    const nouveau = themeInverse(theme);
    setTheme(nouveau);
    appliquerTheme(nouveau, connecte ? compte.id : undefined);
  };

  const creerProprietaire = async (
    identifiant: string,
    pin: string,
    nouvelle: OrganisationSettings,
  ): Promise<Resultat<Compte>> => {
    let proprietaire: Compte;
    try {
      proprietaire = await creerCompteProprietaire(identifiant, pin, nouvelle.signataireNom);
      await depot.creerProprietaire(proprietaire, nouvelle);
    } catch (erreur) {
      // Nothing is connected and nothing was written (one transaction): the set-up stays.
      return echec(MESSAGES_ACCES.creationProprietaireImpossible(texteErreur(erreur)));
    }
    setComptes([proprietaire]);
    setStructure(nouvelle);
    connecter(proprietaire);
    await rafraichirCompteurs();
    return succes(proprietaire);
  };

  return {
    pret,
    comptes,
    compte,
    verrou,
    structure,
    compteurs,
    totaux,
    theme,
    derniereActivite,
    rafraichirCompteurs,
    connecter,
    verrouiller,
    basculerTheme,
    remplacerStructure: setStructure,
    creerProprietaire,
  };
}
