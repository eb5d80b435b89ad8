import { Dialogue } from '../../interface/Dialogue';
import { ChampFormulaire } from './ChampFormulaire';
import { champsCreationRapide, type EtatCreationRapide } from './creation-rapide';
import { PLACE_CREATION_RAPIDE } from './disposition';

export function DialogueCreationRapide({
  etat,
  devise,
  enCours,
  surChangement,
  surCreer,
  surFermer,
}: {
  etat: EtatCreationRapide;
  devise: string;
  enCours: boolean;
  surChangement: (cle: string, valeur: unknown) => void;
  surCreer: () => void;
  surFermer: () => void;
}) {
  const titre = `Création rapide — ${etat.cible.objetCentral}`;
  return (
    <Dialogue etiquette={titre} surFermeture={surFermer}>
      <form
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          surCreer();
        }}
      >
        <div className="korvex-dialogue-barre">
          <h2 className="korvex-dialogue-titre">{titre}</h2>
          <button type="button" className="korvex-bouton-discret" onClick={surFermer}>
            Fermer
          </button>
        </div>
        <div className="korvex-grille-formulaire">
          {champsCreationRapide(etat.cible).map((champ) => (
            <ChampFormulaire
              key={champ.cle}
              champ={champ}
              valeur={etat.valeurs[champ.cle]}
              devise={devise}
              place={PLACE_CREATION_RAPIDE}
              identifiable={false}
              surChangement={surChangement}
            />
          ))}
        </div>
        {etat.erreur && (
          <p className="korvex-champ-erreur" role="alert">
            {etat.erreur}
          </p>
        )}
        <div className="korvex-dialogue-boutons">
          <button type="button" className="korvex-bouton-secondaire" onClick={surFermer}>
            Annuler
          </button>
          <button type="submit" className="korvex-bouton-principal" disabled={enCours}>
            Créer et sélectionner
          </button>
        </div>
      </form>
    </Dialogue>
  );
}
