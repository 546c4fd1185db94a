// placeholder until the walkthrough is written
