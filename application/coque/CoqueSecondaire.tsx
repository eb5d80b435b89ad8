// The application on a secondary device: the join screen until a session is open, then the
// working application on the tables of the sharing snapshot, under the sharing banner.
import { useEffect, useLayoutEffect, useMemo, useReducer, useRef, useState, useSyncExternalStore } from 'react';
import type { Compte } from '../access/compte';
import { droits as droitsDuRole } from '../access/roles';
import { fusionnerParametres, type OrganisationSettings } from '../documents/parametres-organisation';
import { MODULES, PRODUIT } from '../engine/definitions';
import { rechargerAffichage } from '../interface/affichage-formulaire';
import { apresAffichage } from '../interface/apres-affichage';
import { DialogueConflits } from '../safety/DialogueConflits';
import { useFileConflits } from '../safety/file-conflits';
import { BanniereWifi } from '../sharing/BanniereWifi';
import type { ClientWifi } from '../sharing/client-wifi';
import { EcranRejoindre } from '../sharing/EcranRejoindre';
import type { AppareilSecondaire } from '../sharing/secondaire';
import { ApplicationConnectee, type SessionAffichee } from './ApplicationConnectee';
import { useRetourCoque } from './Coque';
import { EnTete } from './EnTete';
import { etatNavigationInitial, reduireNavigation } from './navigation';
import type { RegistreVues } from './registre-vues';
import { useDisposition } from './useDisposition';
import { appliquerTheme, themeAppareil, themeCompte, themeInverse, type Theme } from './theme';
import { REGISTRE_APPLICATION } from './vues-enregistrees';
import { totauxAccueil } from '../rapports/accueil';
import { calculateurTotauxAccueil } from '../rapports/accueil-hors-page';

export interface ProprietesCoqueSecondaire {
  readonly appareil: AppareilSecondaire;
  readonly client: ClientWifi;
  /** The `invite` parameter and what the server said of itself. */
  readonly invite: string;
  readonly structureNom?: string;
  readonly registre?: RegistreVues;
}

const calculerTotaux = calculateurTotauxAccueil();

const PREMIER_MODULE = MODULES[0].id;

export function CoqueSecondaire({
  appareil,
  client,
  invite,
  structureNom,
  registre = REGISTRE_APPLICATION,
}: ProprietesCoqueSecondaire) {
  const etat = useSyncExternalStore(
    (f) => appareil.abonner(f),
    () => appareil.lire(),
  );
  const [pret, setPret] = useState(false);
  const [nav, envoyer] = useReducer(reduireNavigation, PREMIER_MODULE, etatNavigationInitial);
  const navActuelle = useRef(nav);
  navActuelle.current = nav;
  const [theme, setTheme] = useState<Theme>(themeAppareil);
  const [modeFormation, setModeFormation] = useState(false);
  const disposition = useDisposition();
  const compte = etat.compte as unknown as Compte | null;
  const connecte = compte !== null;
  // The "wifi" conflicts stay stored by the device until decided; the dialog shows them.
  const [erreurConflit, setErreurConflit] = useState('');
  const conflits = useFileConflits({
    tenus: etat.conflits,
    resoudre: (conflit, choix) => {
      setErreurConflit('');
      return appareil.deciderConflit(conflit, choix);
    },
    surMessage: setErreurConflit,
  });

  useEffect(() => {
    void appareil.demarrer().then(() => setPret(true));
  }, [appareil]);

  // Polling, the 5-minute inactivity and the hidden-page rule run while a session is open.
  useEffect(() => (connecte ? appareil.lancerMinuteries() : undefined), [appareil, connecte]);

  // Each account that connects starts on the dashboard with its own theme and form display.
  const idCompte = compte?.id;
  useEffect(() => {
    envoyer({ type: 'reinitialiser', premierModule: PREMIER_MODULE });
    const t = idCompte !== undefined ? themeCompte(idCompte) : themeAppareil();
    setTheme(t);
    appliquerTheme(t, idCompte);
  }, [idCompte]);
  useEffect(() => {
    rechargerAffichage(disposition.telephone, idCompte);
  }, [disposition.telephone, idCompte]);
  useLayoutEffect(() => document.documentElement.setAttribute('data-theme', theme), [theme]);
  useLayoutEffect(() => {
    if (nav.entree > 0) window.scrollTo(0, 0);
  }, [nav.entree]);
  useRetourCoque(connecte, navActuelle, envoyer);

  const structure = useMemo<OrganisationSettings>(
    () => fusionnerParametres(etat.structure ?? undefined),
    [etat.structure],
  );
  const compteurs = useMemo(
    () =>
      Object.fromEntries(
        MODULES.map((m) => [m.id, (etat.tables[m.table] ?? []).filter((f) => f.est_formation !== true).length]),
      ),
    [etat.tables],
  );

  // Thousands of records come with a snapshot: their figures are computed off the page.
  const [totaux, setTotaux] = useState(() => totauxAccueil({}));
  useEffect(() => {
    let courant = true;
    // Copying the records to the worker takes a task of its own, after the counts are drawn.
    const annuler = apresAffichage(
      () =>
        void calculerTotaux(etat.tables).then((r) => {
          if (courant && r.ok) setTotaux(r.valeur);
        }),
    );
    return () => {
      courant = false;
      annuler();
    };
  }, [etat.tables]);

  const basculerTheme = () => {
    const nouveau = themeInverse(theme);
    setTheme(nouveau);
    appliquerTheme(nouveau, idCompte);
  };

  if (!pret) return <p className="korvex-chargement">Chargement de {PRODUIT.nom}...</p>;
  if (compte === null) {
    return (
      <>
        <EnTete classe={disposition.classe} theme={theme} surBasculerTheme={basculerTheme} />
        <EcranRejoindre
          client={client}
          nomProduit={PRODUIT.nom}
          structureNom={structureNom}
          invite={invite}
          messageInitial={etat.messageRejoindre}
          surConnecte={(connexion) => void appareil.connecte(connexion)}
        />
      </>
    );
  }

  const session: SessionAffichee = {
    structure,
    compteurs,
    totaux,
    theme,
    rafraichirCompteurs: () => appareil.rafraichir(),
    basculerTheme,
    // The settings of a secondary device come from the principal's snapshot only.
    remplacerStructure: () => undefined,
  };

  const droits = droitsDuRole(compte.role);

  return (
    <ApplicationConnectee
      key={compte.id}
      registre={registre}
      session={session}
      compte={compte}
      droits={droits}
      nav={nav}
      envoyer={envoyer}
      classe={disposition.classe}
      modeFormation={modeFormation}
      appareilTelephone={disposition.telephone}
      basculerFormation={(actif, moduleId) => {
        setModeFormation(actif);
        if (moduleId !== undefined) {
          envoyer({
            type: 'naviguer',
            destination: { type: 'module', moduleId },
            contexte: { droits, secondaire: true, registre },
          });
        }
      }}
      partage={{ etat: { actif: etat.enLigne, urlBase: '' }, cycleMaintenant: () => void appareil.synchroniser() }}
      secondaire
      tablesExternes={etat.tables}
      envoyerMutation={(m) => appareil.envoyer(m)}
      banniere={
        <>
          <BanniereWifi
            etat={etat}
            surSynchroniser={() => void appareil.synchroniser()}
            surDeconnexion={() => void appareil.deconnecter()}
            surRefusLus={() => appareil.effacerRefus()}
            conflitsReportes={conflits.reportes}
            surRouvrirConflits={conflits.rouvrir}
          />
          <DialogueConflits
            conflits={conflits.conflits}
            decider={conflits.decider}
            reporter={conflits.reporter}
            erreur={erreurConflit}
          />
        </>
      }
      surVerrouiller={() => void appareil.deconnecter()}
    />
  );
}
