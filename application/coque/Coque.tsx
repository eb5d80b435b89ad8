// The application's root: start-up, the choice of screen, and the frame of the working application.
import './coque.css';
import { useCallback, useEffect, useLayoutEffect, useReducer, useRef, useState } from 'react';
import type { Compte } from '../access/compte';
import { EcranVerrouillage } from '../access/EcranVerrouillage';
import { useSurveillanceInactivite } from '../access/inactivite';
import { InstallationProprietaire } from '../access/InstallationProprietaire';
import { RAISONS_VERROUILLAGE } from '../access/messages';
import { droits as droitsDuRole } from '../access/roles';
import { MODULES, PRODUIT } from '../engine/definitions';
import { ecouterChangements } from '../engine/stockage';
import { ConflitsPrincipal } from '../safety/ConflitsPrincipal';
import { EVENEMENT_RETOUR } from '../interface/evenements-retour';
import { rechargerAffichage } from '../interface/affichage-formulaire';
import { ApplicationConnectee } from './ApplicationConnectee';
import type { DepotCoque } from './depot-coque';
import { EnTete } from './EnTete';
import {
  etatNavigationInitial,
  reduireNavigation,
  saisieEnCours,
  VUE_ACCUEIL,
  type ActionNavigation,
  type EtatNavigation,
} from './navigation';
import type { RegistreVues } from './registre-vues';
import { ENVIRONNEMENT_PAGE, executerRetour } from './retour';
import { useDisposition } from './useDisposition';
import { demarrerSuretePrincipal } from '../safety/demarrage';
import { usePartagePrincipal } from './usePartagePrincipal';
import { useSession } from './useSession';
import { REGISTRE_APPLICATION } from './vues-enregistrees';

const PREMIER_MODULE = MODULES[0].id;

/** The back action and Escape, for as long as an account works in the application. */
export function useRetourCoque(
  connecte: boolean,
  navActuelle: { current: EtatNavigation },
  envoyer: (action: ActionNavigation) => void,
) {
  useEffect(() => {
    if (!connecte) return undefined;
    const retour = () => executerRetour(navActuelle.current, ENVIRONNEMENT_PAGE, envoyer);
    const clavier = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      const etat = navActuelle.current;
      if (etat.enAttente !== null) envoyer({ type: 'continuerSaisie' });
      else if (etat.tiroirOuvert || etat.plusOuvert) envoyer({ type: 'fermerMenus' });
    };
    window.addEventListener(EVENEMENT_RETOUR, retour);
    window.addEventListener('keydown', clavier);
    return () => {
      window.removeEventListener(EVENEMENT_RETOUR, retour);
      window.removeEventListener('keydown', clavier);
    };
  }, [connecte, navActuelle, envoyer]);
}

export function Coque({ depot, registre = REGISTRE_APPLICATION }: { depot: DepotCoque; registre?: RegistreVues }) {
  const [nav, envoyer] = useReducer(reduireNavigation, PREMIER_MODULE, etatNavigationInitial);
  const navActuelle = useRef(nav);
  navActuelle.current = nav;
  // The account whose entry in progress waits, hidden, under the lock screen.
  const [suspendu, setSuspendu] = useState<string | null>(null);
  const session = useSession(depot, (c) => {
    setSuspendu(null);
    if (suspendu === c.id && saisieEnCours(navActuelle.current, registre)) envoyer({ type: 'fermerMenus' });
    else envoyer({ type: 'reinitialiser', premierModule: PREMIER_MODULE });
  });
  const disposition = useDisposition();
  const { compte, verrou, theme } = session;
  const connecte = compte !== null && !verrou.verrouille;
  const [modeFormation, setModeFormation] = useState(false);
  // Once per start of the principal: persistent storage asked, the day's automatic backup.
  useEffect(() => void demarrerSuretePrincipal(() => depot.lireStructure()), [depot]);
  // Sharing starts with the first unlock and keeps feeding the phones through later locks.
  const [partageLance, setPartageLance] = useState(false);
  useEffect(() => {
    if (connecte) setPartageLance(true);
  }, [connecte]);
  const partage = usePartagePrincipal(partageLance, async (): Promise<Record<string, unknown>> => ({
    ...(await depot.lireStructure()),
  }));
  // Records written for another device (or a conflict decided): the counts are read from all
  // five tables; away from the dashboard they are read on arrival.
  const recompter = useRef(session.rafraichirCompteurs);
  recompter.current = session.rafraichirCompteurs;
  useEffect(
    () =>
      ecouterChangements(() => {
        if (navActuelle.current.vue === VUE_ACCUEIL) void recompter.current();
      }),
    [],
  );
  const basculerFormation = (actif: boolean, moduleId?: string) => {
    setModeFormation(actif);
    if (moduleId !== undefined && compte !== null) {
      envoyer({
        type: 'naviguer',
        destination: { type: 'module', moduleId },
        contexte: { droits: droitsDuRole(compte.role), secondaire: false, registre },
      });
    }
  };

  useEffect(() => {
    rechargerAffichage(disposition.telephone, connecte ? compte.id : undefined);
  }, [disposition.telephone, connecte, compte]);

  // The page starts light; the device's or the account's theme shows as soon as it is known.
  useLayoutEffect(() => document.documentElement.setAttribute('data-theme', theme), [theme]);

  const verrouiller = (raison: string) => {
    // A form open in the module screen stays mounted (hidden) for its account to come back to.
    setSuspendu(connecte && saisieEnCours(nav, registre) ? compte.id : null);
    session.verrouiller(raison);
    envoyer({ type: 'fermerMenus' });
  };
  const verrouillerRef = useRef(verrouiller);
  verrouillerRef.current = verrouiller;
  const verrouillerStable = useCallback((raison: string) => verrouillerRef.current(raison), []);
  useSurveillanceInactivite(connecte, session.derniereActivite, verrouillerStable);

  // Every move starts at the top of the page; the module screen restores its list's scroll later.
  useLayoutEffect(() => {
    if (nav.entree > 0) window.scrollTo(0, 0);
  }, [nav.entree]);

  // Arriving at the dashboard recounts.
  const { rafraichirCompteurs } = session;
  useEffect(() => {
    if (connecte && nav.vue === VUE_ACCUEIL && nav.entree > 0) void rafraichirCompteurs();
  }, [connecte, nav.vue, nav.entree, rafraichirCompteurs]);

  useRetourCoque(connecte, navActuelle, envoyer);

  if (!session.pret) return <p className="korvex-chargement">Chargement de {PRODUIT.nom}...</p>;

  const enteteSimple = <EnTete classe={disposition.classe} theme={theme} surBasculerTheme={session.basculerTheme} />;
  if (session.comptes.length === 0) {
    return (
      <>
        {enteteSimple}
        <InstallationProprietaire surCreation={session.creerProprietaire} />
      </>
    );
  }
  const enAttente = !connecte && compte !== null && suspendu === compte.id ? compte : null;
  const affichee = connecte ? compte : enAttente;

  // The lock screen and the working application keep their places, so that an application
  // suspended under the lock comes back with its state.
  return (
    <>
      {!connecte && enteteSimple}
      {!connecte && (
        <EcranVerrouillage
          comptes={session.comptes}
          raison={verrou.raison}
          identifiantRetenu={compte?.identifiant}
          surConnexion={(c: Compte) => {
            session.connecter(c);
            void rafraichirCompteurs();
          }}
        />
      )}
      {connecte && <ConflitsPrincipal utilisateur={compte.identifiant} surResolu={partage.cycleMaintenant} />}
      {affichee !== null && (
        <ApplicationConnectee
          key={affichee.id}
          depot={depot}
          registre={registre}
          session={session}
          compte={affichee}
          droits={droitsDuRole(affichee.role)}
          nav={nav}
          envoyer={envoyer}
          classe={disposition.classe}
          suspendue={!connecte}
          modeFormation={modeFormation}
          appareilTelephone={disposition.telephone}
          basculerFormation={basculerFormation}
          partage={partage}
          surVerrouiller={() => verrouiller(RAISONS_VERROUILLAGE.manuel)}
        />
      )}
    </>
  );
}
